// How fast the place search fills a lookup list, on the real Data.prm.
// The list of every place must be ready to drop down in well under 50 ms.

#include "BoundBox.h"
#include "LookupList.h"
#include "MunicipalityRegister.h"
#include "MunicipalityResultSet.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

using namespace tessiora;

namespace {

// A register with one lookup list and the three boxes of the postal-code page.
struct Page
{
    Page()
    {
        places.ConfigureRegister(QStringLiteral(TESSIORA_DATA_PRM));
        MunicipalityResultSet* set = places.resultSet();
        new LookupList(&list, set->model());
        new BoundBox(&province, set, MunicipalityResultSet::SiglaProv);
        new BoundBox(&istat, set, MunicipalityResultSet::ISTAT);
        new BoundBox(&cap, set, MunicipalityResultSet::CAP);
        list.resize(227, 21);
        list.show();
    }

    MunicipalityRegister places;
    QComboBox list;
    QLineEdit province;
    QLineEdit istat;
    QLineEdit cap;
};

void search(benchmark::State& state, const QString& text, bool dropDown)
{
    Page page;
    for (auto _ : state) {
        if (!page.places.SearchByName(text)) {
            state.SkipWithError(qPrintable(page.places.lastError()));
            return;
        }
        if (dropDown) {
            page.list.showPopup();
            page.list.hidePopup();
        }
        benchmark::DoNotOptimize(page.list.count());
    }
    state.counters["rows"] = page.list.count();
}

void SearchEveryPlace(benchmark::State& state)
{
    search(state, QString(), false);
}

void SearchEveryPlaceAndDropDown(benchmark::State& state)
{
    search(state, QString(), true);
}

void SearchSan(benchmark::State& state)
{
    search(state, QStringLiteral("san"), false);
}

void LookupByCadastralCode(benchmark::State& state)
{
    MunicipalityRegister places;
    places.ConfigureRegister(QStringLiteral(TESSIORA_DATA_PRM));
    for (auto _ : state) {
        const MunicipalityRegister::Place place = places.LookupByCadastralCode(QStringLiteral("M261"));
        if (place.name.isEmpty()) {
            state.SkipWithError("M261 not found");
            return;
        }
        benchmark::DoNotOptimize(place.name.size());
    }
}

} // namespace

BENCHMARK(SearchEveryPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchEveryPlaceAndDropDown)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchSan)->Unit(benchmark::kMillisecond);
BENCHMARK(LookupByCadastralCode)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
