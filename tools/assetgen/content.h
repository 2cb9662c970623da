#pragma once

// What the pictures show: the window icon and the main window's three banners.

#include "tools/assetgen/painting.h"

#include <QString>

namespace beltrix::assetgen {

enum class Content {
    WindowIcon,
    TitleBanner,
    NetworkBanner,
    CalculatorBanner,
};

Banner bannerFor(Content content);

} // namespace beltrix::assetgen
