// A dialog template as Windows' dialog manager reads it (DLGTEMPLATEEX and its
// DLGITEMTEMPLATEEX items), built from our template without windows.h, so
// that the bytes are tested on every build machine.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/host/dialog_template.h"

namespace ta {

// The face and size of every dialog, as the original programs had them.
inline constexpr char16_t kDialogFontFace[] = u"ＭＳ Ｐゴシック";
inline constexpr int kDialogFontPoints = 9;

// A template text (UTF-8) in the language the windows speak.
using TemplateTextLookup = std::function<std::string(std::string_view text)>;

// The in-memory template for DialogBoxIndirectParamW and
// CreateDialogIndirectParamW. Combo box items are not part of a template;
// whoever shows the dialog adds them.
std::vector<std::uint8_t> BuildDialogTemplateBytes(const DialogTemplate& dialogTemplate,
                                                   const TemplateTextLookup& lookup);

}  // namespace ta
