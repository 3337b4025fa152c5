/*
 * Lays out taconfig's windows as DialogTemplate values: a resource id, a caption, a size and a
 * list of controls. A dialog such as CPhoneBookDlg hands its template to the base constructor and
 * afterwards reaches the controls by id, so layout and behaviour meet in the ids of the header.
 * Those ids are unique within one dialog, not across them: 1017 is the port field of the main
 * window, an address edit in the phone book and a threshold combo in the detailed settings.
 * Rectangles read x, y, width, height. The port choice and the notice come from builders shared
 * with the shell.
 */
#include "config_app/config_templates.h"

#include <string>

#include "desktop/shell/port_choice.h"
#include "desktop/shell/startup_notice_template.h"
#include "project_version.h"

namespace ta {

// Supplies only the id, the caption and the prompt; the port buttons come from PortChoiceTemplate.
// CPortSelectDlg works on the result through ShowPortOfName and TakeChosenPort, so the layout has
// to stay the one those shell functions expect.
DialogTemplate PortSelectTemplate() {
  return PortChoiceTemplate(
      kPortSelectDialog, TA_TRANSLATE_NOOP("DialogTemplate", "通信ポート選択"),
      TA_TRANSLATE_NOOP("DialogTemplate",
                        "通信ポートを変更し、「ＯＫ」を選択してください。\n"
                        "プログラムを終了する場合は「ｷｬﾝｾﾙ」を選択してください。"));
}

// The wording is not fixed here: the caller sets it with SetText once the window is up, as
// CPhoneBookDlg does while it saves, so one template serves different waits.
DialogTemplate ConfigNoticeTemplate() {
  return StartupNoticeTemplate(kConfigNoticeDialog, "taconfig", 174, 167);
}

// The fields start with sample texts: ten digits for a charge, 32 for an address, 19 for a
// subaddress. They stay visible until the dialog sets a text of its own, so a field left out of
// the opening read would show its sample to the user.
DialogTemplate ConfigMainTemplate() {
  DialogTemplate dialog{kConfigMainDialog, "taconfig", 343, 251, kDialogPlain, {}};
  // Positions count from the window, not from the surrounding group box, so moving a box leaves
  // its contents behind. The box at {5, 25, 200, 55} reaches x 205 and y 80; the clear button ends
  // at 195 and 74 and so lies inside it.
  dialog.controls = {
      PushButton(kIdCancel, TA_TRANSLATE_NOOP("DialogTemplate", "終了"), {286, 220, 50, 24},
                 kDefaultButton),
      Field(kIdPortInUse, TA_TRANSLATE_NOOP("DialogTemplate", "COM1 使用中"), {70, 5, 50, 12},
            kAlignCenter),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "直前通信料金"), {15, 40, 50, 10}),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "累積通信料金"), {15, 60, 50, 10}),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "着信番号"), {15, 110, 35, 8}),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "相手番号"), {15, 130, 35, 8}),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "アドレス"), {55, 100, 130, 8}, kAlignCenter),
      Field(kIdTotalCharge, "9999999999", {70, 60, 45, 12}, kAlignRight),
      Field(kIdLastCharge, "9999999999", {70, 40, 45, 12}, kAlignRight),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "円"), {120, 40, 10, 10}),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "円"), {120, 60, 10, 10}),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "最新着信番号"), {5, 90, 270, 62}),
      PushButton(kIdClearTotal, TA_TRANSLATE_NOOP("DialogTemplate", "累積クリア"),
                 {145, 60, 50, 14}),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "通信料金"), {5, 25, 200, 55}),
      Field(kIdCalledAddress, "12345678901234567890123456789012", {55, 110, 130, 12}),
      Field(kIdCallingAddress, "12345678901234567890123456789012", {55, 130, 130, 12}),
      Field(kIdCalledSubaddress, "1234567890123456789", {190, 110, 80, 12}),
      Field(kIdCallingSubaddress, "1234567890123456789", {190, 130, 80, 12}),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "サブアドレス"), {190, 100, 80, 8},
                 kAlignCenter),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "アドレス"), {55, 172, 130, 8}, kAlignCenter),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "最新発信番号"), {5, 162, 270, 40}),
      Field(kIdOutgoingAddress, "12345678901234567890123456789012", {55, 182, 130, 12}),
      Field(kIdOutgoingSubaddress, "1234567890123456789", {190, 182, 80, 12}),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "サブアドレス"), {190, 172, 80, 8},
                 kAlignCenter),
      PushButton(kIdCallSettings, TA_TRANSLATE_NOOP("DialogTemplate", "発着信設定"),
                 {286, 7, 50, 25}),
      PushButton(kIdDetailSettings, TA_TRANSLATE_NOOP("DialogTemplate", "詳細設定"),
                 {286, 47, 50, 25}),
      PushButton(kIdReset, TA_TRANSLATE_NOOP("DialogTemplate", "初期化"), {286, 87, 50, 25}),
      PushButton(kIdAbout, TA_TRANSLATE_NOOP("DialogTemplate", "バージョン情報"),
                 {286, 127, 50, 25}),
      Field(kIdCause, "", {55, 224, 215, 11}),
      PushButton(kIdHelp, TA_TRANSLATE_NOOP("DialogTemplate", "ヘルプ"), {286, 166, 50, 24}),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "切断理由"), {5, 212, 270, 32}),
  };
  return dialog;
}

// The firmware field starts empty and is filled through kIdFirmwareVersion. That id has the same
// number, 1040, as the main window's about button, which works because a control is looked up
// through the window that owns it.
DialogTemplate AboutTemplate() {
  DialogTemplate dialog{kAboutDialog, TA_TRANSLATE_NOOP("DialogTemplate", "バージョン情報"),
                        229,          109,
                        kDialogPlain, {}};
  // The version line is a single literal: the compiler joins TA_PROJECT_VERSION to the strings on
  // either side, so the macro must expand to a quoted string.
  dialog.controls = {
      PushButton(kIdOk, "OK", {148, 85, 47, 14}, kDefaultButton),
      StaticText("taconfig", {10, 5, 130, 8}),
      StaticText("Version " TA_PROJECT_VERSION "  Copyright (C) 2026 taconfig developers",
                 {10, 20, 212, 8}),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "ファームウェア情報"), {5, 40, 215, 35}),
      StaticText(
          TA_TRANSLATE_NOOP("DialogTemplate", "ＫＯＲＶＩＡＸ－７のファームウェアバージョン"),
          {14, 55, 136, 10}, kVCenter),
      Field(kIdFirmwareVersion, "", {160, 55, 45, 12}),
  };
  return dialog;
}

// Holds two independent sets of radio buttons, accepting calls and caller number. kGroupStart on
// the first button of each set divides them; without the second one, all five would form one set
// and a choice about the caller number would clear the one about accepting.
DialogTemplate CallSettingsTemplate() {
  DialogTemplate dialog{kCallSettingsDialog,
                        TA_TRANSLATE_NOOP("DialogTemplate", "発着信設定"),
                        259,
                        195,
                        kDialogPlain,
                        {}};
  // Both edits take their typing limits from the same constants as the phone book, and a
  // static_assert in the header ties these to the book's own settings. The combo's height of 86
  // from y 143 would end at 229, below the window's 195, because it includes the list when dropped
  // down.
  dialog.controls = {
      Edit(kIdOwnAddress, {60, 20, 135, 14}, kAddressLimit),
      Edit(kIdOwnSubaddress, {60, 40, 85, 14}, kSubaddressLimit),
      CheckBox(kIdAcceptWithoutSubaddress,
               TA_TRANSLATE_NOOP("DialogTemplate", "サブアドレスなし着信する"), {150, 40, 90, 15}),
      RadioButton(kIdGlobalAccept, TA_TRANSLATE_NOOP("DialogTemplate", "着信する"),
                  {15, 90, 42, 10}, kGroupStart),
      RadioButton(kIdGlobalRefuse, TA_TRANSLATE_NOOP("DialogTemplate", "着信しない"),
                  {15, 105, 47, 10}),
      RadioButton(kIdCallerIdNotify, TA_TRANSLATE_NOOP("DialogTemplate", "発信者番号通知する"),
                  {145, 91, 77, 10}, kGroupStart),
      RadioButton(kIdCallerIdHide, TA_TRANSLATE_NOOP("DialogTemplate", "発信者番号通知しない"),
                  {145, 105, 82, 10}),
      RadioButton(kIdCallerIdAsContracted,
                  TA_TRANSLATE_NOOP("DialogTemplate", "ＶＡＮＯネット申込内容に従う"),
                  {145, 120, 105, 10}),
      PushButton(kIdPhoneBook, TA_TRANSLATE_NOOP("DialogTemplate", "電話帳"), {40, 165, 50, 14}),
      PushButton(kIdCancel, TA_TRANSLATE_NOOP("DialogTemplate", "キャンセル"), {195, 170, 50, 15}),
      PushButton(kIdOk, TA_TRANSLATE_NOOP("DialogTemplate", "登録"), {140, 170, 50, 15},
                 kDefaultButton),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "自己アドレス"), {15, 20, 42, 15}, kVCenter),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "サブアドレス"), {15, 40, 42, 15}, kVCenter),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "グローバル着信選択"), {5, 75, 120, 45}),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "アドレス"), {5, 5, 250, 60}),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "識別着信"), {5, 130, 120, 55}),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "発信者番号通知"), {135, 75, 120, 60}),
      ComboBox(kIdDiscrimination, {16, 143, 99, 86},
               {TA_TRANSLATE_NOOP("DialogTemplate", "しない"),
                TA_TRANSLATE_NOOP("DialogTemplate", "する"),
                TA_TRANSLATE_NOOP("DialogTemplate", "フリーコールバックのみする"),
                TA_TRANSLATE_NOOP("DialogTemplate", "通常着信のみする")}),
  };
  return dialog;
}

namespace {

// The entry labels "０" … "９" must outlive the template's views of them.
const std::string& EntryLabel(int entry) {
  // Built on the first call and kept until the program ends, so later templates refer to the same
  // ten strings.
  static const std::string labels[10] = {
      TA_TRANSLATE_NOOP("DialogTemplate", "０"), TA_TRANSLATE_NOOP("DialogTemplate", "１"),
      TA_TRANSLATE_NOOP("DialogTemplate", "２"), TA_TRANSLATE_NOOP("DialogTemplate", "３"),
      TA_TRANSLATE_NOOP("DialogTemplate", "４"), TA_TRANSLATE_NOOP("DialogTemplate", "５"),
      TA_TRANSLATE_NOOP("DialogTemplate", "６"), TA_TRANSLATE_NOOP("DialogTemplate", "７"),
      TA_TRANSLATE_NOOP("DialogTemplate", "８"), TA_TRANSLATE_NOOP("DialogTemplate", "９")};
  // There is no range check: the entry must be 0 to 9, which the loop in PhoneBookTemplate keeps
  // to.
  return labels[entry];
}

}  // namespace

// The ten rows differ only in their ids and their y, so edits and labels are appended in loops
// over kPhoneBookRows, with the buttons and the headings added in between.
DialogTemplate PhoneBookTemplate() {
  DialogTemplate dialog{
      kPhoneBookDialog, TA_TRANSLATE_NOOP("DialogTemplate", "電話帳"), 309, 179, kDialogPlain, {}};
  // The ids follow no formula: the first row has 1010 and 1012, the third 1015 and 1014. Taking
  // both from the table keeps the layout in step with CPhoneBookDlg, which fills and reads the
  // edits through the same rows.
  for (const PhoneBookRow& row : kPhoneBookRows) {
    // The address edit runs from x 25 to 160, where the subaddress edit begins; that one ends at
    // 240, short of the buttons at 250. Rows are 15 apart and 14 high, so the last, at 155, ends
    // at 169 of the window's 179.
    dialog.controls.push_back(Edit(row.addressId, {25, row.y, 135, 14}, kAddressLimit));
    dialog.controls.push_back(Edit(row.subaddressId, {160, row.y, 80, 14}, kSubaddressLimit));
  }
  dialog.controls.push_back(
      PushButton(kIdClearAll, TA_TRANSLATE_NOOP("DialogTemplate", "全クリア"), {250, 115, 50, 14}));
  dialog.controls.push_back(PushButton(kIdOk, TA_TRANSLATE_NOOP("DialogTemplate", "登録"),
                                       {250, 135, 50, 14}, kDefaultButton));
  dialog.controls.push_back(
      PushButton(kIdCancel, TA_TRANSLATE_NOOP("DialogTemplate", "キャンセル"), {250, 155, 50, 14}));
  // The headings repeat the x and width of the edit columns below them, so a change to a column
  // has to be made in both places.
  dialog.controls.push_back(
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "アドレス"), {25, 5, 135, 8}, kAlignCenter));
  dialog.controls.push_back(StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "サブアドレス"),
                                       {160, 5, 80, 8}, kAlignCenter));
  // A label shows the entry's index, so the top row is ０ and not １. It takes its y from the same
  // row as the edits: 20 for entry 0, 155 for entry 9.
  for (int entry = 0; entry < 10; ++entry) {
    dialog.controls.push_back(
        StaticText(EntryLabel(entry), {10, kPhoneBookRows[entry].y, 8, 10}, kVCenter));
  }
  return dialog;
}

// The four combos stand for positions, not numbers: CDetailSettingsDlg passes the chosen index on
// to the adapter. The order of the texts is therefore part of the setting's meaning, and inserting
// or moving one changes what is sent.
DialogTemplate DetailSettingsTemplate() {
  // Both link times use this list. Index i shows (i + 1) * 10 seconds, so index 0 is 10, index 2
  // is 30 and index 5 is 60.
  const std::vector<std::string_view> seconds = {
      TA_TRANSLATE_NOOP("DialogTemplate", "１０"), TA_TRANSLATE_NOOP("DialogTemplate", "２０"),
      TA_TRANSLATE_NOOP("DialogTemplate", "３０"), TA_TRANSLATE_NOOP("DialogTemplate", "４０"),
      TA_TRANSLATE_NOOP("DialogTemplate", "５０"), TA_TRANSLATE_NOOP("DialogTemplate", "６０")};
  DialogTemplate dialog{kDetailSettingsDialog,
                        TA_TRANSLATE_NOOP("DialogTemplate", "詳細設定"),
                        319,
                        229,
                        kDialogPlain,
                        {}};
  // Each of the three radio sets opens with kGroupStart: ER signal, BOD and callback. The
  // threshold combos give one index different meanings: 1 is 70 percent for adding a link but 20
  // percent for removing one. The timer edits pass 0 where number edits pass a typing limit;
  // TakeTimer checks their range on OK. The hints ０～１０ are fixed text and do not follow
  // kTimerMaximum.
  dialog.controls = {
      RadioButton(kIdErFollow, TA_TRANSLATE_NOOP("DialogTemplate", "パソコンのＥＲ信号を監視する"),
                  {195, 80, 103, 10}, kGroupStart | kNoTabStop),
      RadioButton(kIdErAlwaysOn, TA_TRANSLATE_NOOP("DialogTemplate", "常時ＯＮ"), {195, 95, 41, 10},
                  kNoTabStop),
      RadioButton(kIdErDuringCall, TA_TRANSLATE_NOOP("DialogTemplate", "通信中のみ監視する"),
                  {195, 110, 77, 10}, kNoTabStop),
      RadioButton(kIdBodOff, TA_TRANSLATE_NOOP("DialogTemplate", "使用しない"), {15, 81, 47, 10},
                  kGroupStart | kNoTabStop),
      RadioButton(kIdBodOn, TA_TRANSLATE_NOOP("DialogTemplate", "使用する"), {15, 95, 42, 10},
                  kNoTabStop),
      ComboBox(kIdLinkAddTime, {25, 131, 30, 160}, seconds),
      ComboBox(kIdLinkDelTime, {105, 131, 30, 160}, seconds),
      ComboBox(
          kIdLinkAddThreshold, {25, 181, 30, 160},
          {TA_TRANSLATE_NOOP("DialogTemplate", "６０"), TA_TRANSLATE_NOOP("DialogTemplate", "７０"),
           TA_TRANSLATE_NOOP("DialogTemplate", "８０"),
           TA_TRANSLATE_NOOP("DialogTemplate", "９０")}),
      ComboBox(
          kIdLinkDelThreshold, {105, 181, 30, 160},
          {TA_TRANSLATE_NOOP("DialogTemplate", "１０"), TA_TRANSLATE_NOOP("DialogTemplate", "２０"),
           TA_TRANSLATE_NOOP("DialogTemplate", "３０"),
           TA_TRANSLATE_NOOP("DialogTemplate", "４０")}),
      PushButton(kIdOk, TA_TRANSLATE_NOOP("DialogTemplate", "登録"), {190, 200, 50, 14},
                 kDefaultButton),
      PushButton(kIdCancel, TA_TRANSLATE_NOOP("DialogTemplate", "キャンセル"), {250, 200, 50, 14}),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "強制切断タイマ"), {140, 5, 125, 50}),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "リンク削除算出時間"), {95, 115, 75, 40}),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "スループットＢＯＤ"), {5, 65, 175, 150}),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "無通信監視時間"), {5, 5, 120, 50}),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "リンク追加算出時間"), {15, 115, 75, 40}),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "リンク削除しきい値"), {95, 165, 75, 40}),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "リンク追加しきい値"), {15, 165, 75, 40}),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "ＥＲ信号制御"), {185, 65, 120, 65}),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "秒"), {59, 133, 8, 8}),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "秒"), {139, 133, 8, 8}),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "％"), {60, 183, 8, 8}),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "％"), {140, 183, 8, 8}),
      Edit(kIdNoTrafficMinutes, {15, 25, 20, 14}, 0),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "分（０～１０）"), {40, 29, 55, 8}),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "０：監視しない"), {40, 40, 55, 8}),
      Edit(kIdDataTransferHours, {150, 25, 20, 14}, 0),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "時間（０～１０）"), {175, 29, 60, 8}),
      StaticText(TA_TRANSLATE_NOOP("DialogTemplate", "０：切断しない"), {175, 40, 55, 8}),
      GroupBox(TA_TRANSLATE_NOOP("DialogTemplate", "フリーコールバック"), {185, 140, 120, 53}),
      RadioButton(kIdCallbackOff,
                  TA_TRANSLATE_NOOP("DialogTemplate", "フリーコールバックを行わない"),
                  {195, 155, 103, 10}, kGroupStart | kNoTabStop),
      RadioButton(kIdCallbackOn, TA_TRANSLATE_NOOP("DialogTemplate", "フリーコールバックを行う"),
                  {195, 173, 88, 10}, kNoTabStop),
  };
  return dialog;
}

}  // namespace ta
