#pragma once

// Drawing of the banner pictures.

#include <QImage>
#include <QString>

namespace beltrix::assetgen {

enum class Motif {
    None,
    PortLamps, // a small panel of port lamps
    Shelf,     // a DSLAM shelf with sixteen slots, the control cards in slots 7 and 8
};

struct Banner {
    int bandHeight; // rows below the band stay white
    QString headline;
    int headlinePixels;
    QString tagline;
    bool taglineBeside; // to the right of the headline rather than under it
    Motif motif;
};

void drawBanner(QImage& picture, const Banner& banner);

} // namespace beltrix::assetgen
