#pragma once
// The posting run: one group of the period's documents or bank movements
// turned into vouchers of the consolidation file, which is then copied into
// the accounting package's data folder.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "posting/consolidation.hpp"

namespace clinora::posting {

enum Group { Banks = 0, Purchases = 1, Sales = 2, Receivables = 3, Payables = 4, Inventory = 5 };

struct RunInput {
    std::int32_t from = 0, to = 0;
    int group = Banks;
    int allBanks = 1;
    std::string bank;
    std::string programFolder, dataFolder;
    // Asked, with the lines that have no account, whether to write them
    // anyway (the package rejects them); empty: the run stops.
    std::function<bool(const std::string& missing)> writeWithoutAccounts;
};

struct RunResult {
    bool ok = false;
    bool declined = false;          // stopped by the answer on lines without account
    std::string message;            // the failure's text, as shown
    std::string file, copy;         // the paths written
    std::vector<Voucher> vouchers;  // what the file holds
};

// Reads the vouchers of a group without writing anything (no numbers yet).
// The record files must be open. False with `message` on a read failure.
bool collectVouchers(const RunInput& in, std::vector<Voucher>& out, std::string& message);

// The lines without an account, "|" between them ("Ventas 0001: Ingreso en Caja"),
// at most `shown` of them and then how many more; empty when there are none.
std::string linesWithoutAccount(const std::vector<Voucher>& vouchers, std::size_t shown = 5);

// The whole run: vouchers, numbers taken in one transaction, the file
// written in the program folder and its copy, each by a rename.
RunResult runPosting(const RunInput& in);

// The window's entry: reads the globals, shows the progress window and any
// failure, and sets PGLO.ERR.
void PROCESOCONSOLIDAR_NEW();

}  // namespace clinora::posting
