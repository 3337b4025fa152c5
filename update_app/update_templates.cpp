/*
 * Describes the four dialogs as data for a host to build. The port choice and the notice come from
 * shared shell builders, while the about box and the progress window are laid out here. Control
 * ids such as kIdProgressBar link a control to the dialog code that drives it, so both sides must
 * use the same constant.
 */
#include "update_app/update_templates.h"

#include "desktop/shell/port_choice.h"
#include "desktop/shell/startup_notice_template.h"
#include "firmware/firmware_image.h"
#include "project_version.h"

namespace ta {

DialogTemplate UpdateMainTemplate() {
  return PortChoiceTemplate(
      kUpdateMainDialog, "taupdate",
      TA_TRANSLATE_NOOP("DialogTemplate",
                        "通信ポートを選択し、「ＯＫ」を選択してください。\n"
                        "プログラムを終了する場合は「ｷｬﾝｾﾙ」を選択してください。"));
}

DialogTemplate UpdateAboutTemplate() {
  DialogTemplate dialog{kUpdateAboutDialog,
                        TA_TRANSLATE_NOOP("DialogTemplate", "ﾊﾞｰｼﾞｮﾝ情報"),
                        217,
                        55,
                        kDialogPlain,
                        {}};
  dialog.controls = {
      StaticText("taupdate Version " TA_PROJECT_VERSION, {15, 10, 140, 8}),
      StaticText(kFirmwareIsTestImage
                     ? TA_TRANSLATE_NOOP("DialogTemplate", "テスト用ファームウェア搭載")
                     : "Copyright (C) ZEL Corporation",
                 {15, 25, 137, 8}),
      PushButton(kIdOk, "OK", {178, 7, 32, 14}, kDefaultButton),
  };
  return dialog;
}

DialogTemplate UpdateNoticeTemplate() {
  return StartupNoticeTemplate(kUpdateNoticeDialog, "taupdate", 163, 157);
}

DialogTemplate UpdateProgressTemplate() {
  // No close box, in keeping with CUpdateProgressDlg, which ignores OK and cancel until the
  // transfer has finished.
  DialogTemplate dialog{kUpdateProgressDialog,
                        TA_TRANSLATE_NOOP("DialogTemplate", "バージョンアップ実行中"),
                        223,
                        61,
                        kNoCloseBox | kCentred,
                        {}};
  // The bar spans 7 + 209 = 216 of 223 units, leaving a right margin of 7 equal to the left one.
  dialog.controls = {
      StaticText(
          TA_TRANSLATE_NOOP("DialogTemplate",
                            "現在バージョンアップ中、パソコンやＴＡの電源を切らないでください"),
          {7, 16, 209, 8}, kAlignCenter),
      ProgressBar(kIdProgressBar, {7, 39, 209, 15}),
  };
  return dialog;
}

}  // namespace ta
