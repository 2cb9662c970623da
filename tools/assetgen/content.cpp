/*
 * Maps each banner kind to the Banner that drawBanner paints: band height, headline and its pixel
 * size, tagline and whether it sits beside the headline, and motif.
 */
#include "tools/assetgen/content.h"

namespace beltrix::assetgen {

Banner bannerFor(Content content) {
    switch (content) {
    case Content::TitleBanner:
        return {49,   QStringLiteral("BELTRIX"),
                26,   QStringLiteral("VLAN \u00b7 TAG BLOCK \u00b7 SLOT / PORT"),
                true, Motif::PortLamps};
    case Content::NetworkBanner:
        return {51,    QStringLiteral("BROADBAND ACCESS NETWORK"),
                15,    QStringLiteral("Provisioning \u00b7 Fault desk \u00b7 Line records"),
                false, Motif::None};
    case Content::CalculatorBanner:
    // Any value not named above, WindowIcon included, gets the calculator banner.
    default:
        return {45,    QStringLiteral("VLAN \u00b7 TAG BLOCK \u00b7 SLOT / PORT CALCULATOR"),
                17,    QString(),
                false, Motif::Shelf};
    }
}

} // namespace beltrix::assetgen
