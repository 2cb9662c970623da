// beltrix-bench-lists: how the sheets cope with an office's list of a million rows. A made-up
// list (six cells a row, as the DSLAM lists have) is written to a folder of its own and shown
// as one sheet, as an office's file is:
//   - opening: from the click to the sheet's first paint, reading and drawing included;
//   - memory: what the open sheet holds, against the file's size;
//   - finding: the find box's search for each keystroke of a few words typed one letter at a
//     time, over that list and all the others, and for a text that no row holds.
// Figures are printed, never judged beyond the goals beside them.
//
// usage: beltrix-bench-lists [--rows N] [--runs N]

#include "bench/paint_clock.h"
#include "bench/process_memory.h"
#include "lists/find.h"
#include "ui/find_box.h"
#include "ui/sheet_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Made-up DSLAM rows: a number, a site, a code, an address, a VLAN, a date.
QByteArray madeUpList(int rows) {
    static const char* const syllables[] = {"ka", "lo",  "ven", "tra", "mi",  "sor", "del",
                                            "an", "bru", "zet", "ol",  "mar", "qui", "ness"};
    QByteArray out = "\xEF\xBB\xBF"
                     "A MILLION DSLAMS\r\n\r\n"
                     "S.No;Site;Exch. code;IP address;DSLAM VLAN;Commissioned\r\n";
    out.reserve(qsizetype(rows) * 70);
    unsigned seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    for (int row = 1; row <= rows; ++row) {
        QByteArray site;
        for (int s = 0, n = 2 + int(next() % 3); s < n; ++s) {
            site += syllables[next() % 14];
        }
        site[0] = char(site[0] - 'a' + 'A');
        out += QByteArray::number(row) + ';' + site + " " + QByteArray::number(next() % 90) + ';' +
               site.left(4).toUpper() + ";10." + QByteArray::number(next() % 256) + '.' +
               QByteArray::number(next() % 256) + '.' + QByteArray::number(next() % 256) + ';' +
               QByteArray::number(2000 + next() % 1900) + ";0" +
               QByteArray::number(1 + next() % 9) + ".0" + QByteArray::number(1 + next() % 9) +
               ".20" + QByteArray::number(10 + next() % 15) + "\r\n";
    }
    return out;
}

std::int64_t residentKiB() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    return beltrix::bench::processMemory().residentKiB;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    int rows = 1000000;
    int runs = 5;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        (arguments[i] == QLatin1String("--rows") ? rows : runs) = arguments[i + 1].toInt();
    }

    QTemporaryDir folder;
    const QByteArray bytes = madeUpList(rows);
    {
        QFile file(folder.filePath(QStringLiteral("mp-dslams.csv")));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "beltrix-bench-lists: cannot write the list\n");
            return 1;
        }
    }
    const double fileMB = double(bytes.size()) / 1e6;
    std::printf("A list of %d rows, %.1f MB, as the MP DSLAMS sheet; median of %d runs\n\n", rows,
                fileMB, runs);
    const beltrix::lists::SheetFolders folders =
        beltrix::lists::sheetFolders(beltrix::lists::pathFromUtf8(folder.path().toStdString()));

    std::vector<double> opening;
    std::vector<double> heldMB;
    for (int run = 0; run < runs; ++run) {
        beltrix::ui::Sheets sheets(folders);
        const std::int64_t before = residentKiB();
        beltrix::bench::PaintClock clock;
        clock.expect(beltrix::bench::inWindowNamed(QStringLiteral("Form4")));
        const Clock::time_point start = Clock::now();
        QPointer<beltrix::ui::SheetWindow> sheet = sheets.show(beltrix::lists::Sheet::MpDslams);
        clock.wait();
        opening.push_back(millisecondsSince(start));
        heldMB.push_back(double(residentKiB() - before) / 1024.0 * 1.048576);
        if (sheet->view()->drawing().rowCount() != rows) {
            std::fprintf(stderr, "beltrix-bench-lists: the sheet shows %d rows\n",
                         sheet->view()->drawing().rowCount());
            return 1;
        }
        sheet->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("  opening the sheet, click to first paint   %8.0f ms    goal <= 1000 ms\n",
                median(opening));
    std::printf(
        "  memory the open sheet holds               %8.1f MB    %.2f x the file, goal <= 3 x\n",
        median(heldMB), median(heldMB) / fileMB);

    Clock::time_point start = Clock::now();
    const beltrix::lists::FindIndex index = beltrix::lists::FindIndex::ofAllSheets(folders);
    std::printf(
        "  opening the find box (all the lists read and folded) %5.0f ms, its index %.1f MB\n",
        millisecondsSince(start), double(index.heldBytes()) / 1e6);
    const std::string typed[] = {"kalo", "10.20", "zetmar 4", "quiness", "no row holds this"};
    double slowest = 0;
    std::vector<double> all;
    for (const std::string& words : typed) {
        for (std::size_t length = 1; length <= words.size(); ++length) {
            std::vector<double> times;
            for (int run = 0; run < runs; ++run) {
                start = Clock::now();
                const auto found =
                    index.find(words.substr(0, length), beltrix::ui::FindBox::mostShown + 1);
                times.push_back(millisecondsSince(start));
            }
            all.push_back(median(times));
            slowest = std::max(slowest, median(times));
        }
    }
    std::printf(
        "  finding, each keystroke of %zu: median %.1f ms, slowest %.1f ms    goal <= 50 ms\n",
        all.size(), median(all), slowest);
    return 0;
}
