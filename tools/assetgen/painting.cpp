/*
 * Paints a banner into an image the caller supplies: a band with a navy-to-steel gradient, an
 * amber rule and a darker strip below the rule, an optional motif, then a white headline with an
 * optional pale-blue tagline. The Banner fields decide the layout, and the image's width sets how
 * far everything reaches. Rows below bandHeight stay white from the first fill. ruleTop is worked
 * out once from bandHeight, and the motifs and text boxes stay above it.
 */
#include "tools/assetgen/painting.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace beltrix::assetgen {

namespace {

// The band's colours. The motifs reuse navy through lighter() and darker().
const QColor navy(0x14, 0x32, 0x4f);
const QColor steel(0x2f, 0x6f, 0xa5);
const QColor amber(0xe0, 0xa4, 0x3a);
const QColor paleBlue(0xd2, 0xe2, 0xf2);

QFont sansFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

void drawBanner(QImage& picture, const Banner& banner) {
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Antialiasing is off, so edges fall on whole pixels; only the text is smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    const int width = picture.width();
    const int band = banner.bandHeight;
    // The amber rule marks the band's lower edge; the picture boxes of the main window cut
    // the banners just below it.
    const int ruleTop = std::min(band, 45) - 4;

    // ruleTop is capped by the 45 in min(), so every banner here gets ruleTop 41. With band 49 the
    // rule covers rows 41 and 42, and the darker strip fills rows 43 to 48 (49 - 41 - 2 = 6 rows).
    QLinearGradient sky(0, 0, width, 0);
    sky.setColorAt(0, navy);
    sky.setColorAt(1, steel);
    painter.fillRect(QRect(0, 0, width, band), sky);
    painter.fillRect(QRect(0, ruleTop, width, 2), amber);
    painter.fillRect(QRect(0, ruleTop + 2, width, band - ruleTop - 2), navy.darker(130));

    int textLeft = 12;
    if (banner.motif == Motif::PortLamps) {
        // A 4 x 3 panel of lamps, some lit, as on the front of a line card.
        const int lamp = 6;
        const int pitch = 9;
        // Centres the lamps' 24-pixel extent above the rule. Three pitches less the last gap is 27
        // - 3 = 24, so top = (41 - 24) / 2 = 8 with integer division, and the rows start at 8, 17
        // and 26.
        const int top = (ruleTop - 3 * pitch + (pitch - lamp)) / 2;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 4; ++col) {
                // With i = row * 4 + col, a lamp is lit when i * 5 % 7 is below 3. That lights i =
                // 0, 3, 6, 7 and 10, five of the twelve.
                const bool lit = (row * 4 + col) * 5 % 7 < 3;
                const QRect r(12 + col * pitch, top + row * pitch, lamp, lamp);
                painter.fillRect(r, lit ? amber : navy.lighter(160));
                painter.setPen(QColor(0x0a, 0x1c, 0x2e));
                // An aliased one-pixel drawRect covers one pixel more in each direction, so
                // shrinking the rect by one keeps the border inside the 6 x 6 lamp.
                painter.drawRect(r.adjusted(0, 0, -1, -1));
            }
        }
        // Text starts 12 pixels past the panel's four pitches: 12 + 36 + 12 = 60.
        textLeft = 12 + 4 * pitch + 12;
    }

    if (banner.motif == Motif::Shelf) {
        const int slotWidth = 12;
        const int slotPitch = 14;
        const int slotCount = 16;
        // The shelf ends 24 pixels short of the right edge. At width 715, shelfLeft = 715 - 24 -
        // 224 = 467, and the last card ends before column 690.
        const int shelfLeft = width - 24 - slotCount * slotPitch;
        const int top = 7;
        // Cards run from row 7 down to row 36, five rows above the rule at 41.
        const int bottom = ruleTop - 5;
        // This pen is used by drawRect for each card's border.
        painter.setPen(QColor(0x0a, 0x1c, 0x2e));
        painter.fillRect(QRect(shelfLeft - 4, top - 3, slotCount * slotPitch + 6, bottom - top + 6),
                         navy.darker(140));
        for (int slot = 0; slot < slotCount; ++slot) {
            // Slots count from zero, so the two grey control cards are the eighth and ninth.
            const bool control = slot == 7 || slot == 8;
            const QRect card(shelfLeft + slot * slotPitch, top, slotWidth, bottom - top);
            painter.fillRect(card, control ? QColor(0x6f, 0x86, 0x9c) : QColor(0xb8, 0xc6, 0xd4));
            painter.drawRect(card.adjusted(0, 0, -1, -1));
            for (int lamp = 0; lamp < 4; ++lamp) {
                // A control card lights only its top lamp. Other cards leave a lamp dark when slot
                // * 3 + lamp is a multiple of 5; slot 1's third lamp (3 + 2 = 5) is one example.
                const bool lit = control ? lamp == 0 : (slot * 3 + lamp) % 5 != 0;
                // Lamp rows start at the card top plus 4 and step by 6 (rows 11, 17, 23, 29),
                // three rows tall, so the last ends above the card's bottom at 36.
                const QRect dot(card.left() + 4, card.top() + 4 + lamp * 6, 4, 3);
                painter.fillRect(dot, lit ? (control ? QColor(0x7c, 0xd1, 0x6b) : amber)
                                          : QColor(0x56, 0x66, 0x76));
            }
        }
    }

    painter.setPen(Qt::white);
    painter.setFont(sansFont(banner.headlinePixels, true));
    const QFontMetrics headlineMetrics(painter.font());
    // With no tagline, the headline is centred vertically in the rows above the rule.
    if (banner.tagline.isEmpty()) {
        painter.drawText(QRect(textLeft, 0, width - textLeft, ruleTop),
                         Qt::AlignLeft | Qt::AlignVCenter, banner.headline);
    } else if (banner.taglineBeside) {
        painter.drawText(QRect(textLeft, 0, width - textLeft, ruleTop),
                         Qt::AlignLeft | Qt::AlignVCenter, banner.headline);
        // The tagline box starts where the headline's advance ends and stops 12 pixels from the
        // right. Right alignment pushes the tagline to the far end.
        const int taglineLeft = textLeft + headlineMetrics.horizontalAdvance(banner.headline);
        painter.setPen(paleBlue);
        painter.setFont(sansFont(11, true));
        painter.drawText(QRect(taglineLeft, 0, width - 12 - taglineLeft, ruleTop),
                         Qt::AlignRight | Qt::AlignVCenter, banner.tagline);
    } else {
        const QFont taglineFont = sansFont(11);
        const QFontMetrics taglineMetrics(taglineFont);
        const int gap = 2;
        // Centres the headline, a 2-pixel gap and the tagline as one block above the rule. Each
        // line's box height is taken from its own font's metrics.
        const int top = (ruleTop - headlineMetrics.height() - gap - taglineMetrics.height()) / 2;
        painter.drawText(QRect(textLeft, top, width - textLeft, headlineMetrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, banner.headline);
        painter.setPen(paleBlue);
        painter.setFont(taglineFont);
        painter.drawText(QRect(textLeft, top + headlineMetrics.height() + gap, width - textLeft,
                               taglineMetrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, banner.tagline);
    }
}

} // namespace beltrix::assetgen
