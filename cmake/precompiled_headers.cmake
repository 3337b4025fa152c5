# Precompiled headers: the heavy library headers (Qt Widgets, GoogleTest,
# nlohmann-json) and the common standard headers are parsed once for each kind
# of target rather than once for every source file.
#
# One small donor target per kind compiles that kind's header, and the targets
# of the kind reuse it: ta_precompile_headers(<target> <kind>). GCC takes a
# precompiled header only from a compile with the same code-generation flags;
# Qt's targets build with -fPIC (Qt asks for it) and the others without, so
# each has donors of its own. With warnings as errors a header that does not
# fit (-Winvalid-pch) stops the build instead of being parsed again unseen.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them, which shows a
# source that forgot an include.
#
# CLI11 stays out: its header defines validator objects at namespace scope,
# which every source that sees it must construct and compile (about 5 s of
# code at -O3); precompiling saves none of that and would put it into every
# source of the target, the many that never parse a command line included.

set(TA_PCH_STANDARD
  <algorithm> <array> <chrono> <cstdint> <functional> <map> <memory> <optional>
  <string> <string_view> <utility> <vector>)
set(TA_PCH_QT
  <QApplication> <QDialog> <QLabel> <QMessageBox> <QPushButton> <QString> <QTimer> <QWidget>)

# ta_pch_<kind>: compiles HEADERS with the flags that LINK brings.
function(ta_add_pch_donor kind)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LINK")
  add_library(ta_pch_${kind} OBJECT EXCLUDE_FROM_ALL
              "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch_donor.cpp")
  target_link_libraries(ta_pch_${kind} PRIVATE ${arg_LINK})
  target_precompile_headers(ta_pch_${kind} PRIVATE ${arg_HEADERS})
endfunction()

# The kinds: core (the standard library), json (with nlohmann-json), tests
# (with GoogleTest), qt (with Qt Widgets) and qt_tests (Qt and GoogleTest).
# The libFuzzer build (clang, its own flags per fuzzer) goes without, and so
# does every clang build: clang's precompiled header holds the build folder's
# paths, so ccache would serve no compile of a fresh clone from what an
# earlier one built (measured on 2 cores: the sanitizer build 157 s cold and
# warm with it, 211 s cold and 32 s warm without).
if(NOT TA_BUILD_FUZZERS AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  find_package(nlohmann_json REQUIRED)
  ta_add_pch_donor(core HEADERS ${TA_PCH_STANDARD})
  ta_add_pch_donor(json
    HEADERS ${TA_PCH_STANDARD} <nlohmann/json.hpp> LINK nlohmann_json::nlohmann_json)
  if(TA_BUILD_TESTS)
    ta_add_pch_donor(tests HEADERS ${TA_PCH_STANDARD} <gtest/gtest.h> LINK GTest::gtest)
  endif()
  if(TA_BUILD_GUI)
    ta_add_pch_donor(qt HEADERS ${TA_PCH_STANDARD} ${TA_PCH_QT} LINK Qt6::Widgets)
    if(TA_BUILD_TESTS)
      ta_add_pch_donor(qt_tests
        HEADERS ${TA_PCH_STANDARD} ${TA_PCH_QT} <gtest/gtest.h>
        LINK Qt6::Widgets GTest::gtest)
    endif()
  endif()
endif()

# Gives <target> the precompiled header of <kind>; nothing when that kind has none.
function(ta_precompile_headers target kind)
  if(TARGET ta_pch_${kind})
    target_precompile_headers(${target} REUSE_FROM ta_pch_${kind})
  endif()
endfunction()
