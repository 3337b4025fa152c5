/*
 * Looks up the Japanese or English text of a disconnection cause in a table fixed at compile time.
 * CauseTextOfCause turns a bare cause number into a text number and hands it to CauseText, which
 * does a binary search. Both answer an unknown number with an empty view. The search relies on the
 * table's ascending order, which is checked during compilation.
 */
#include "commands/cause_texts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ta {

namespace {

// One table row. The views refer to string literals, so a view handed to a caller stays valid for
// the whole run of the program.
struct NumberedTexts {
  // The full text number, base included: cause 16 is stored as 20016.
  long number;
  std::string_view japanese;
  std::string_view english;
};

// Sorted by number. The English texts follow the Q.850 names, shortened where
// those would not fit the main window's cause field.
constexpr std::array<NumberedTexts, 54> kCauseTexts{{
    {20001, "欠番", "Unassigned number"},
    {20002, "指定中継網へのルートなし", "No route to specified transit network"},
    {20003, "相手へのルートなし", "No route to destination"},
    {20006, "チャネル利用不可", "Channel unacceptable"},
    {20007, "呼が設定済みのチャネルへ着呼", "Call awarded in an established channel"},
    {20016, "正常切断", "Normal call clearing"},
    {20017, "着ユーザビジー", "User busy"},
    {20018, "着ユーザレスポンスなし", "No user responding"},
    {20019, "着ユーザ呼出中／応答なし", "No answer from user (user alerted)"},
    {20020, "加入者不在", "Subscriber absent"},
    {20021, "着信拒否", "Call rejected"},
    {20022, "相手加入者番号変更", "Number changed"},
    {20026, "選択されなかったユーザの切断復旧", "Non-selected user clearing"},
    {20027, "相手端末故障中", "Destination out of order"},
    {20028, "無効番号フォーマット（不完全番号）", "Invalid number format (incomplete number)"},
    {20029, "ファシリティ拒否", "Facility rejected"},
    {20030, "状態問い合わせへの応答", "Response to status enquiry"},
    {20031, "その他の正常クラス", "Normal, unspecified"},
    {20034, "利用可回線/チャネルなし", "No circuit/channel available"},
    {20038, "網障害", "Network out of order"},
    {20041, "一時的障害", "Temporary failure"},
    {20042, "交換機輻輳", "Switching equipment congestion"},
    {20043, "アクセス情報廃棄", "Access information discarded"},
    {20044, "要求回線／チャネル利用不可", "Requested circuit/channel not available"},
    {20047, "その他のリソース使用不可クラス", "Resource unavailable, unspecified"},
    {20049, "ＱＯＳ利用不可", "Quality of service not available"},
    {20050, "要求ファシリティ未契約", "Requested facility not subscribed"},
    {20057, "伝達能力不許可", "Bearer capability not authorised"},
    {20058, "現在利用不可伝達能力", "Bearer capability not presently available"},
    {20063, "その他のサービスまたはオプションの利用不可クラス",
     "Service or option not available, unspecified"},
    {20065, "未提供伝達能力指定", "Bearer capability not implemented"},
    {20066, "未提供チャネル種別指定", "Channel type not implemented"},
    {20069, "未提供ファシリティ要求", "Requested facility not implemented"},
    {20070, "制限ディジタル情報転送能力のみ可能",
     "Only restricted digital bearer capability available"},
    {20079, "その他のサービスまたはオプションの未提供クラス",
     "Service or option not implemented, unspecified"},
    {20081, "無効呼番号値使用", "Invalid call reference value"},
    {20082, "無効チャネル番号使用", "Identified channel does not exist"},
    {20083, "指定された中断呼識別番号未使用", "No suspended call with this call identity"},
    {20084, "中断呼識別番号使用中", "Call identity in use"},
    {20085, "中断呼なし", "No call suspended"},
    {20086, "指定中断呼切断復旧済み", "Suspended call with this identity has been cleared"},
    {20087, "ユーザはＣＵＧメンバではない", "User not a member of the CUG"},
    {20088, "端末属性不一致", "Incompatible destination"},
    {20091, "無効中継網選択", "Invalid transit network selection"},
    {20095, "その他の無効メッセージクラス", "Invalid message, unspecified"},
    {20096, "必須情報要素不足", "Mandatory information element missing"},
    {20097, "メッセージ種別未定義または未提供", "Message type non-existent or not implemented"},
    {20098, "呼状態とﾒｯｾｰｼﾞ不一致またはﾒｯｾｰｼﾞ種別未定義または未提供",
     "Message not compatible with call state, or unknown"},
    {20099, "情報要素未定義", "Information element non-existent"},
    {20100, "情報要素内容無効", "Invalid information element contents"},
    {20101, "呼状態とメッセージ不一致", "Message not compatible with call state"},
    {20102, "タイマ満了による回復", "Recovery on timer expiry"},
    {20111, "その他の手順誤りクラス", "Protocol error, unspecified"},
    {20127, "その他のインタワーキングクラス", "Interworking, unspecified"},
}};

// Plain std:: algorithms: the browser build's libc++ (14) has no std::ranges ones.
constexpr bool ByNumber(const NumberedTexts& a, const NumberedTexts& b) {
  // Compares numbers only, so the wording of a row can change without affecting the order.
  return a.number < b.number;
}
// A row inserted in the wrong place stops the build instead of making lookups miss. So does an
// array size larger than the number of rows: the spare rows at the end would have number 0, which
// is less than the number before them. Two rows with the same number would pass, and the search
// would then find the first.
static_assert(std::is_sorted(kCauseTexts.begin(), kCauseTexts.end(), ByNumber));

}  // namespace

std::string_view CauseText(long textNumber, TextLanguage language) {
  // Finds the first row whose number is not below the wanted one, which need not be an exact
  // match: 20016 lands on its own row, while 20004 lands on 20006.
  const auto it = std::lower_bound(
      kCauseTexts.begin(), kCauseTexts.end(), textNumber,
      [](const NumberedTexts& entry, long number) { return entry.number < number; });
  // The end test must come first, because a number above the last row, such as 20128, leaves no
  // row to read. The second test rejects a near match like 20006 for 20004.
  if (it == kCauseTexts.end() || it->number != textNumber) return {};
  // Any language value other than kEnglish gets the Japanese text.
  return language == TextLanguage::kEnglish ? it->english : it->japanese;
}

// Takes the number as CauseNumber in charge_replies.cpp delivers it: "#16" becomes 16, then text
// 20016, "Normal call clearing". Cause 0 passes the range check but has no row, so it too ends up
// empty.
std::string_view CauseTextOfCause(long causeNumber, TextLanguage language) {
  // Far-out numbers have no text; the bound keeps 20000 + n from overflowing.
  if (causeNumber < 0 || causeNumber >= kCauseTextBase) return {};
  // After the check the sum lies between 20000 and 39999, which fits a long on every platform.
  return CauseText(kCauseTextBase + causeNumber, language);
}

}  // namespace ta
