#include "setup/setup_dialog.h"

#include "Earth01.h"

const QStringList PictureNames{"Apple 2", "Atari 800",   "C 64",    "C 65",
                               "CPC 664", "ZX-Spectrum", "TI 99/4A"};

namespace {

struct CheckBoxLayout {
  TCheckBox Tf_ScreenSaver::*Box;
  int Left, Top, Width, Height;
  const char* Caption;
  int TabOrder;
};

// In the record's order; note "Save && Exit" (6) comes between the last star option and
// "Cycle ..." in the tab sequence.
constexpr CheckBoxLayout CheckBoxes[] = {
    {&Tf_ScreenSaver::FastCheckbox, 23, 31, 107, 17, "Move Faster", 1},
    {&Tf_ScreenSaver::ShowSkyCheckBox, 23, 57, 129, 17, "Display Stars", 2},
    {&Tf_ScreenSaver::UseColorsCheckBox, 23, 82, 143, 17, "Use Colored Stars", 3},
    {&Tf_ScreenSaver::UseMoreStarsCheckBox, 23, 108, 130, 17, "Use More Stars", 4},
    {&Tf_ScreenSaver::TransparentCheckBox, 23, 133, 145, 17, "Transparent Picture", 5},
    {&Tf_ScreenSaver::CycleCheckBox, 23, 159, 107, 17, "Cycle ...", 7},
};

const TFont kSystemFont{"System", -17, clWindowText};
const TFont kCreditFont{"MS Sans Serif", -13, clWindowText};

void LayOutCredit(TLabel& label, int left, int top, int width, int height, const QString& text) {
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
  form.ExitButton.SetTabOrder(6);
  form.SaveButton.SetBounds(195, 75, 110, 33);
  form.SaveButton.SetCaption("Save && Return");
  form.SaveButton.SetTabOrder(0);

  for (const CheckBoxLayout& c : CheckBoxes) {
    TCheckBox& box = form.*c.Box;
    box.SetBounds(c.Left, c.Top, c.Width, c.Height);
    box.SetCaption(c.Caption);
    box.SetTabOrder(c.TabOrder);
  }

  form.PictureBox.SetBounds(24, 187, 145, 24);
  form.PictureBox.SetItems(PictureNames);
  form.PictureBox.SetTabOrder(8);

  LayOutCredit(form.PR2, 75, 327, 175, 16, "Kestrava 1.0 for Linux and Qt 6, 2026");
  LayOutCredit(form.PR1, 59, 345, 208, 16, "Concept and pictures: the Kestrava team");
}

void UpdateOptionControls(Tf_ScreenSaver& form) {
  const bool stars = form.ShowSkyCheckBox.Checked();
  form.UseColorsCheckBox.SetVisible(stars);
  form.UseMoreStarsCheckBox.SetVisible(stars);
  form.TransparentCheckBox.SetVisible(stars);
  form.PictureBox.SetVisible(!form.CycleCheckBox.Checked());
}

int PictureForSelection(int itemIndex) {
  const int n = static_cast<std::int16_t>(itemIndex + 1);
  return n == 0 ? 1 : n;
}
