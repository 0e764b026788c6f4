#include "StoreFigures.h"

#include "Expect.h"
#include "HeapCounter.h"
#include "ListFill.h"
#include "Scan.h"

#include <string>

namespace {

class CLineCounter final : public ILineSink {
public:
    void InsertTopLevelLine(const std::string&, std::uint16_t, bool, std::uint16_t) override {
        ++m_nLines;
    }
    [[nodiscard]] std::size_t Lines() const { return m_nLines; }

private:
    std::size_t m_nLines = 0;
};

CScanSettings SettingsFor(const CBenchStore& store, const std::string& search) {
    CScanSettings settings;
    settings.fileCabinetDir = store.FileCabinetDir();
    settings.archiveDir = store.ArchiveDir();
    settings.includeArchives = true;
    settings.earliestDate = CBenchStore::EVERY_DATE;
    settings.search = search;
    return settings;
}

std::size_t Scan(CScanSettings& settings, CEntryList& entries) {
    CNoPump pump;
    const CScanReport report = ScanMailStore(settings, entries, pump);
    return report.skipped.size();
}

} // namespace

CScanFigure MeasureScanAndFill(const CBenchStore& store, int runs) {
    CScanFigure figure;
    std::size_t skipped = 0;
    const auto measured = [&] {
        CScanSettings settings = SettingsFor(store, "");
        CEntryList entries;
        CLineCounter lines;
        CNoPump pump;
        const CStopwatch watch;
        skipped += Scan(settings, entries);
        const double scanned = watch.Milliseconds();
        FillMessageList(entries, lines, pump);
        const double ms = watch.Milliseconds();
        figure.fillMs.push_back(ms - scanned);
        figure.entries = entries.size();
        figure.lines = lines.Lines();
        return ms; // the entries are freed after the clock stopped
    };
    const auto baseline = [&] {
        const CStopwatch watch;
        figure.baseline = ReadFileHeads(store.FileCabinetDir(), store.ArchiveDir(), HEAD_BYTES);
        return watch.Milliseconds();
    };
    figure.times = RunAlternating(runs, baseline, measured);

    const auto messages = static_cast<std::size_t>(store.Shape().messages);
    Expect(skipped == 0, "the scan skipped files of the bench store");
    Expect(figure.entries == messages && figure.baseline.files == messages,
           "the scan listed " + std::to_string(figure.entries) + " and the baseline read " +
               std::to_string(figure.baseline.files) + " of " + std::to_string(messages) +
               " messages");
    Expect(figure.lines == static_cast<std::size_t>(store.Shape().correspondents),
           "the fill made " + std::to_string(figure.lines) + " correspondent lines");
    return figure;
}

CScanFigure MeasureSearchScan(const CBenchStore& store, int runs) {
    CScanFigure figure;
    std::size_t skipped = 0;
    const auto measured = [&] {
        CScanSettings settings = SettingsFor(store, CStoreGenerator::SEARCH_WORD);
        CEntryList entries;
        const CStopwatch watch;
        skipped += Scan(settings, entries);
        const double ms = watch.Milliseconds();
        figure.entries = entries.size();
        return ms;
    };
    const auto baseline = [&] {
        const CStopwatch watch;
        figure.baseline = ReadWholeFiles(store.FileCabinetDir(), store.ArchiveDir());
        return watch.Milliseconds();
    };
    figure.times = RunAlternating(runs, baseline, measured);

    Expect(skipped == 0, "the search scan skipped files of the bench store");
    Expect(figure.entries == static_cast<std::size_t>(store.SearchMatches()),
           "the search scan kept " + std::to_string(figure.entries) + " messages, not " +
               std::to_string(store.SearchMatches()));
    return figure;
}

CMemoryFigure MeasureEntryMemory(const CBenchStore& store) {
    CMemoryFigure figure;
    CScanSettings settings = SettingsFor(store, "");
    CEntryList entries;
    const CHeapCount held;
    (void)Scan(settings, entries); // the report is gone again when Scan returns
    figure.entries = entries.size();
    figure.bytes = held.Bytes();
    figure.blocks = held.Blocks();
    Expect(figure.entries > 0, "the scan listed no message");
    return figure;
}
