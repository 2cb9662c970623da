// beltrix-assetgen: draws the application icon and the banners of the main window into an assets
// directory. The pictures are kept in the repository; run this
// by hand after changing how they are drawn, then look at the result before committing it.

#include "tools/assetgen/content.h"
#include "tools/assetgen/icon.h"
#include "tools/assetgen/painting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>

namespace {

using namespace beltrix::assetgen;

enum class Storage {
    Ico,
    Png,
};

struct Picture {
    const char* path; // under the assets directory
    int width;
    int height;
    Content content;
    Storage storage;
};

const Picture pictures[] = {
    {"icon/beltrix.ico", 32, 32, Content::WindowIcon, Storage::Ico},
    // For desktops only: the windows show the .ico, and the program does not carry these.
    {"icon/beltrix-64.png", 64, 64, Content::WindowIcon, Storage::Png},
    {"icon/beltrix-128.png", 128, 128, Content::WindowIcon, Storage::Png},
    {"icon/beltrix-256.png", 256, 256, Content::WindowIcon, Storage::Png},
    {"banners/title.png", 400, 49, Content::TitleBanner, Storage::Png},
    {"banners/network.png", 329, 51, Content::NetworkBanner, Storage::Png},
    {"banners/calculators.png", 715, 124, Content::CalculatorBanner, Storage::Png},
};

QImage draw(const Picture& p) {
    if (p.content == Content::WindowIcon) {
        return windowSymbolImage(p.width);
    }
    QImage image(p.width, p.height, QImage::Format_RGB32);
    drawBanner(image, bannerFor(p.content));
    return image;
}

bool writeIcon(const QString& file) {
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(windowSymbolIco()) >= 0 && out.flush();
}

// Reads the file back the way the program will, so that a picture that Qt would not load,
// or would load at another size, stops the run here rather than in the window.
QString checkReadBack(const Picture& p, const QString& file) {
    QImageReader reader(file);
    if (p.storage == Storage::Ico) {
        if (reader.imageCount() != 3) {
            return QStringLiteral("expected 3 icon images, found %1").arg(reader.imageCount());
        }
        const QSize expected[] = {{32, 32}, {32, 32}, {16, 16}};
        for (int i = 0; i < 3; ++i) {
            reader.jumpToImage(i);
            const QImage image = reader.read();
            if (image.size() != expected[i]) {
                return QStringLiteral("icon image %1 reads as %2 x %3")
                    .arg(i)
                    .arg(image.width())
                    .arg(image.height());
            }
        }
        return {};
    }
    const QImage image = reader.read();
    if (image.size() != QSize(p.width, p.height)) {
        return QStringLiteral("reads as %1 x %2: %3")
            .arg(image.width())
            .arg(image.height())
            .arg(reader.errorString());
    }
    // A desktop icon shows the desktop around the window's edges and under its shadow.
    if (p.content == Content::WindowIcon && !image.hasAlphaChannel()) {
        return QStringLiteral("lost its transparency");
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    // Drawing needs fonts but no display, so the tool runs the same on a build server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);

    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2 || arguments[1].startsWith(QLatin1Char('-'))) {
        std::fputs("usage: beltrix-assetgen <assets-dir>\n"
                   "Writes the icon and the banners under <assets-dir>.\n",
                   stderr);
        return 2;
    }
    const QDir assets(arguments[1]);

    bool failed = false;
    for (const Picture& p : pictures) {
        const QString file = assets.filePath(QString::fromLatin1(p.path));
        bool written = QDir().mkpath(QFileInfo(file).path());
        if (written && p.storage == Storage::Ico) {
            written = writeIcon(file);
        } else if (written) {
            written = draw(p).save(file, "PNG");
        }
        if (!written) {
            std::fprintf(stderr, "beltrix-assetgen: cannot write %s\n", qPrintable(file));
            return 1;
        }
        const QString problem = checkReadBack(p, file);
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "beltrix-assetgen: %s %s\n", qPrintable(file),
                         qPrintable(problem));
            failed = true;
            continue;
        }
        std::printf("%-24s %5d x %-5d %8lld bytes\n", p.path, p.width, p.height,
                    QFileInfo(file).size());
    }
    return failed ? 1 : 0;
}
