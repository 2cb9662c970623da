#pragma once

// The seventeen reference sheets. The main window's layout names the sheet each button opens with
// these, so a misspelt sheet does not compile; the sheets' table (sheet_window.cpp) gives each its
// window name.

#include <cstddef>

namespace beltrix::ui {

enum class Sheet : std::size_t {
    OfficersLandlineAToM,
    OfficersLandlineMToS,
    OfficersLandlineSToZ,
    OfficersMobileAToJ,
    OfficersMobileJToM,
    OfficersMobileNToR,
    OfficersMobileSToZ,
    MplsAToC,
    MplsCToH,
    MplsHToM,
    MplsMToS,
    MplsSToZ,
    VeloraP2Dslams,
    RaskP2Dslams,
    MpDslams,
    ThreeMDslams,
    OtherSwitches,
};

inline constexpr std::size_t sheetCount = 17;

} // namespace beltrix::ui
