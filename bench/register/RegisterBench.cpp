// How fast the place search fills a lookup list, on the real Data.prm.
// The list of every place must be ready to drop down in well under 50 ms.

#include "LookupList.h"
#include "PlaceResolver.h"
#include "PlaceTableModel.h"

#include <QApplication>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QLineEdit>

#include <benchmark/benchmark.h>

using namespace tessiora;

namespace {

// One lookup list and the three boxes of the postal-code page over the rows of a search.
struct Page
{
    // The places database path TESSIORA_DATA_PRM must be defined when building.
    Page()
        : places(TESSIORA_DATA_PRM)
    {
        new LookupList(&list, &rows);
        boxes.setModel(&rows);
        // The mapper copies province, ISTAT and postal-code columns of its current row into the
        // three line edits.
        boxes.addMapping(&province, PlaceTableModel::Province);
        boxes.addMapping(&istat, PlaceTableModel::Istat);
        boxes.addMapping(&cap, PlaceTableModel::PostalCode);
        // The combo box is sized and shown so that showPopup has a real widget to drop down from.
        list.resize(227, 21);
        list.show();
    }

    PlaceResolver places;
    PlaceTableModel rows;
    QDataWidgetMapper boxes;
    QComboBox list;
    QLineEdit province;
    QLineEdit istat;
    QLineEdit cap;
};

// Each iteration runs the search, hands the rows to the model, and moves the mapper to row 0. With
// dropDown set, it also opens and closes the popup. A search error ends the benchmark and reports
// the described error.
void search(benchmark::State& state, const char* text, bool dropDown)
{
    Page page;
    for (auto _ : state) {
        std::vector<PlaceResolver::Listing> found = page.places.search(text);
        if (page.places.error().failed()) {
            state.SkipWithError(describe(page.places.error()).c_str());
            return;
        }
        // Moving the listings into the model avoids copying every row on each iteration.
        page.rows.setRows(std::move(found));
        page.boxes.setCurrentIndex(0);
        if (dropDown) {
            page.list.showPopup();
            page.list.hidePopup();
        }
        benchmark::DoNotOptimize(page.list.count());
    }
    // The counter records the list's row count after the last iteration.
    state.counters["rows"] = page.list.count();
}

void SearchEveryPlace(benchmark::State& state)
{
    // Searching for empty text lists every place.
    search(state, "", false);
}

void SearchEveryPlaceAndDropDown(benchmark::State& state)
{
    search(state, "", true);
}

void SearchSan(benchmark::State& state)
{
    search(state, "san", false);
}

void LookupByCadastralCode(benchmark::State& state)
{
    PlaceResolver places(TESSIORA_DATA_PRM);
    for (auto _ : state) {
        // Measures a single lookup by cadastral code, so it is reported in microseconds.
        const Place* place = places.placeOfCode("M261");
        if (place == nullptr) {
            state.SkipWithError("M261 not found");
            return;
        }
        benchmark::DoNotOptimize(place->name.size());
    }
}

} // namespace

BENCHMARK(SearchEveryPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchEveryPlaceAndDropDown)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchSan)->Unit(benchmark::kMillisecond);
BENCHMARK(LookupByCadastralCode)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Falls back to the offscreen platform only when none is set, so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
