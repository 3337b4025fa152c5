// A dialog template as Windows' dialog manager reads it (DLGTEMPLATEEX and its
// DLGITEMTEMPLATEEX items), built from our template without windows.h, so
// that the bytes are tested on every build machine.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/host/dialog_host.h"
#include "desktop/host/dialog_template.h"

namespace ta {

// The size of every dialog's text, and its face: in Japanese the one the
// original programs had; in English the system's dialog face, which every
// Windows has (one that is not Japanese may lack the Japanese faces).
inline constexpr int kDialogFontPoints = 9;
inline constexpr char16_t kJapaneseDialogFace[] = u"ＭＳ Ｐゴシック";
inline constexpr char16_t kEnglishDialogFace[] = u"MS Shell Dlg 2";

// Whether the control is a tab stop of the template: one of a kind that takes
// the focus, not marked kNoTabStop.
bool IsTabStop(const ControlTemplate& control);

// The face of the windows in `language`.
std::u16string_view DialogFaceFor(WindowLanguage language);

// A template text (UTF-8) in the language the windows speak.
using TemplateTextLookup = std::function<std::string(std::string_view text)>;

// The in-memory template for DialogBoxIndirectParamW and
// CreateDialogIndirectParamW. Combo box items are not part of a template;
// whoever shows the dialog adds them.
std::vector<std::uint8_t> BuildDialogTemplateBytes(const DialogTemplate& dialogTemplate,
                                                   const TemplateTextLookup& lookup,
                                                   std::u16string_view face = kJapaneseDialogFace);

}  // namespace ta
