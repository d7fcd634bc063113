// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// What only the Qt widgets behind the dialog can tell.
#include "form_fixture.h"
#include "platform/qt/qt_handles.h"

#include <QKeySequence>
#include <QPushButton>

namespace {

using DialogWidgetsTest = FormTest;

// Qt, like the old platform, draws "&&" as one ampersand with no accelerator.
TEST_F(DialogWidgetsTest, ButtonsMakeNoAccelerator) {
  auto form = Start("/c");
  for (TButton* button : {&form->ExitButton, &form->SaveButton}) {
    const QString text = static_cast<QPushButton*>(WidgetOf(*button))->text();
    EXPECT_EQ(QKeySequence::mnemonic(text), QKeySequence()) << text.toStdString();
  }
}

}  // namespace
