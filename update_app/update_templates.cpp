#include "update_app/update_templates.h"

#include "desktop/startup_notice.h"
#include "project_version.h"
#include "update_app/firmware_image.h"

namespace ta {

DialogTemplate UpdateMainTemplate() {
  DialogTemplate dialog{kUpdateMainDialog, "taupdate", 189, 129, kDialogPlain, {}};
  dialog.controls = {
      PushButton(kIdOk, "OK", {75, 110, 50, 14}, kDefaultButton),
      PushButton(kIdCancel, "ｷｬﾝｾﾙ", {130, 110, 50, 14}),
      StaticText("通信ポートを選択し、「ＯＫ」を選択してください。\n"
                 "プログラムを終了する場合は「ｷｬﾝｾﾙ」を選択してください。",
                 {7, 7, 178, 28}),
      GroupBox("通信ポート", {7, 35, 175, 65}),
  };
  constexpr DialogRect kRadioRects[kPortChoices] = {
      {15, 50, 30, 12}, {15, 65, 30, 12},  {15, 80, 30, 12},  {75, 50, 30, 12},  {75, 65, 30, 12},
      {75, 80, 30, 12}, {130, 50, 30, 12}, {130, 65, 30, 12}, {130, 80, 30, 12},
  };
  constexpr const char* kRadioTexts[kPortChoices] = {"COM1", "COM2", "COM3", "COM4", "COM5",
                                                     "COM6", "COM7", "COM8", "COM9"};
  for (int choice = 0; choice < kPortChoices; ++choice) {
    dialog.controls.push_back(RadioButton(kIdPortFirst + choice, kRadioTexts[choice],
                                          kRadioRects[choice],
                                          choice == 0 ? kGroupStart : kStyleNone));
  }
  return dialog;
}

DialogTemplate UpdateAboutTemplate() {
  return DialogTemplate{kUpdateAboutDialog,
                        "ﾊﾞｰｼﾞｮﾝ情報",
                        217,
                        55,
                        kDialogPlain,
                        {
                            StaticText("taupdate Version " TA_PROJECT_VERSION, {15, 10, 140, 8}),
                            StaticText(kFirmwareIsTestImage ? "テスト用ファームウェア搭載"
                                                            : "Copyright (C) ZEL Corporation",
                                       {15, 25, 137, 8}),
                            PushButton(kIdOk, "OK", {178, 7, 32, 14}, kDefaultButton),
                        }};
}

DialogTemplate UpdateNoticeTemplate() {
  return StartupNoticeTemplate(kUpdateNoticeDialog, "taupdate", 163, 157);
}

DialogTemplate UpdateProgressTemplate() {
  // The progress bar, control 1002, is made by the window itself at kProgressBarRect.
  return DialogTemplate{
      kUpdateProgressDialog,
      "バージョンアップ実行中",
      223,
      61,
      kNoCloseBox | kCentred,
      {
          // Placed at 7,16, 209x8; given the room above the bar so that the
          // warning wraps rather than being cut off where the UI face is wider.
          StaticText("現在バージョンアップ中、パソコンやＴＡの電源を切らないでください",
                     {7, 4, 209, 32}, kAlignCenter | kVCenter),
      }};
}

}  // namespace ta
