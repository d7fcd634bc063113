// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "setup/setup_dialog.h"

#include "Earth01.h"
#include "setup/options.h"
#include "setup/picture_set.h"

// Fills the setup dialog from two tables, shows or hides the controls that depend on a check box,
// and turns a list selection into a picture number. The list takes its items from kPictures in
// order, so item i is picture i + 1, the rule PictureForSelection counts on. LayOutDialog sets no
// visibility; that is left to UpdateOptionControls, which reads the boxes as they stand when it is
// called.
std::vector<std::string> PictureNames() {
  std::vector<std::string> names;
  for (const TPictureEntry& picture : kPictures) names.emplace_back(picture.Item);
  return names;
}

namespace {

const TFont kSystemFont{"System", -17, clWindowText};
const TFont kCreditFont{"MS Sans Serif", -13, clWindowText};

void LayOutCredit(TLabel& label, int left, int top, int width, int height,
                  const std::string& text) {
  label.SetFont(kCreditFont);
  label.SetBounds(left, top, width, height);
  label.SetAlignment(taCenter);
  label.SetCaption(text);
}

}  // namespace

void LayOutDialog(Tf_ScreenSaver& form) {
  form.BackPanel.SetAlign(alClient);
  form.BackPanel.SetBevel(bvRaised, 1);
  form.BackPanel.SetColor(clBtnFace);
  form.BackPanel.SetFont(kSystemFont);

  form.ExitButton.SetBounds(195, 33, 110, 33);
  form.ExitButton.SetCaption("Save && Exit");
  // The table's boxes take tab positions 1 to 5 and 7; the buttons fill 6 and 0, and the picture
  // list follows at 8.
  form.ExitButton.SetTabOrder(6);
  form.SaveButton.SetBounds(195, 75, 110, 33);
  form.SaveButton.SetCaption("Save && Return");
  form.SaveButton.SetTabOrder(0);

  for (const TOption& option : kOptions) {
    TCheckBox& box = form.*option.Box;
    box.SetBounds(option.Left, option.Top, option.Width, option.Height);
    box.SetCaption(option.Caption);
    box.SetTabOrder(option.TabOrder);
  }

  form.PictureBox.SetBounds(24, 187, 145, 24);
  form.PictureBox.SetItems(PictureNames());
  form.PictureBox.SetTabOrder(8);

  LayOutCredit(form.PR2, 75, 327, 175, 16, "Kestrava 1.0 for Linux and Windows, 2026");
  LayOutCredit(form.PR1, 59, 345, 208, 16, "Concept and pictures: the Kestrava team");
}

void UpdateOptionControls(Tf_ScreenSaver& form) {
  // Only visibility changes here: a star option that is hidden keeps its check mark.
  const bool stars = form.ShowSkyCheckBox.Checked();
  form.UseColorsCheckBox.SetVisible(stars);
  form.UseMoreStarsCheckBox.SetVisible(stars);
  form.TransparentCheckBox.SetVisible(stars);
  form.PictureBox.SetVisible(!form.CycleCheckBox.Checked());
}

// The sum is the old platform's 16-bit integer and wraps as it did there (an index of 32767
// gives -32768, which names no picture); no selection, -1, gives 0 and so picture 1.
int PictureForSelection(int itemIndex) {
  // Index 2 gives 3, "C 64". The result has no upper limit: index 7 gives 8, which SetEarthPicture
  // ignores.
  const int n = static_cast<std::int16_t>(itemIndex + 1);
  return n == 0 ? 1 : n;
}
