// Reading the code from a 12-megapixel photo of our card page, as a phone
// takes it: 4000 x 3000 dots, JPEG, a little noise.

#include "CardDocument.h"
#include "CodeImageReader.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

using namespace tessiora;

namespace {

constexpr int PhotoWidth = 4000;
constexpr int PhotoHeight = 3000;
// The three cards fill the photo's width: some 517 dots per inch on paper.
constexpr double PhotoDpi = 517;
constexpr double DotsPerMetre = PhotoDpi / 0.0254;
const QString Code = QStringLiteral("RSSMRA80A01H501U");

QImage cardPhoto()
{
    CardDocument document;
    document.fill({.code = Code,
                   .surname = QStringLiteral("Rossi"),
                   .firstName = QStringLiteral("Mario"),
                   .birthplace = QStringLiteral("Roma"),
                   .province = QStringLiteral("RM"),
                   .birthDate = QStringLiteral("01/01/1980"),
                   .sex = QStringLiteral("Maschile")});
    QImage photo(PhotoWidth, PhotoHeight, QImage::Format_RGB32);
    photo.setDotsPerMeterX(static_cast<int>(DotsPerMetre));
    photo.setDotsPerMeterY(static_cast<int>(DotsPerMetre));
    photo.fill(Qt::white);
    QPainter painter(&photo);
    // The cards, the page's header above them left out of the frame.
    painter.translate(0, -PhotoDpi * 20 / 25.4);
    document.paintPage(painter);
    painter.end();
    // A sensor's noise: small, fixed, so that every run reads the same photo.
    std::uint32_t state = 12345;
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            const int shift = static_cast<int>(state >> 28) - 8;
            const int grey = std::clamp(qGray(line[x]) + shift, 0, 255);
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return photo;
}

void BM_ReadPhotoFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    if (!cardPhoto().save(path, "JPEG", 85)) {
        state.SkipWithError("cannot write the photo");
        return;
    }
    for (auto _ : state) {
        const PictureReading reading = CodeImageReader::readFile(path);
        if (reading.codes != QStringList{Code}) {
            state.SkipWithError("the code was not read");
            return;
        }
    }
}
BENCHMARK(BM_ReadPhotoFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadPhotoInMemory(benchmark::State& state)
{
    const QImage photo = cardPhoto();
    for (auto _ : state) {
        if (CodeImageReader::readImage(photo).codes != QStringList{Code}) {
            state.SkipWithError("the code was not read");
            return;
        }
    }
}
BENCHMARK(BM_ReadPhotoInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
