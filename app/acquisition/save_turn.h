#pragma once
// The files the ports' save threads write at once, over every port. A
// minute's backups of hundreds of lines would otherwise flush to disk all at
// the same moment, each holding its instrument's data (its polls wait) for as
// long as the crowded disk takes, and each holding descriptors. A save waits
// for its turn before it takes its instrument.
namespace acquisition {

class SaveTurn {
public:
    // Waits until fewer than the machine's cores (at least 4) are saving.
    SaveTurn();
    ~SaveTurn();
    SaveTurn(const SaveTurn&) = delete;
    SaveTurn& operator=(const SaveTurn&) = delete;
};

}  // namespace acquisition
