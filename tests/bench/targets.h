// The speed targets of the suite and the table that sets each measured figure beside its peer and its target.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// A reporter that shows the runs as the console reporter does and keeps each run's time in milliseconds (and its
// counters), for the table printed at the end.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Prints the table of every target whose benchmarks ran: task, ours, peer, ratio, target, met. Returns the
    // number of targets missed.
    int PrintTable(std::FILE* out) const;

private:
    struct Figure {
        double milliseconds = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Figure> figures_;
};

} // namespace bench
