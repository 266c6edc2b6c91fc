// What the disk of the data folder does to an invoice's save: a power cut
// once the fiscal printer was asked anything (the fiscal number, the drawer
// and the paper come after the commit, so the commit must already be on the
// disk then), and a full disk.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/data/driver.hpp"
#include "platform/data/testing/test_disk.hpp"
#include "platform/data/tests/pg_server.hpp"
#include "sales/fiscalprint/fiscalprint.hpp"
#include "sales/tests/fiscalprint_fixture.hpp"
#include "sales/tests/saving_fixture.hpp"

namespace clinora::sales::saving::testing {
namespace {

class SaveOnDisk : public SaleStation {
protected:
    data::testing::TestDisk disk;  // before the fixture opens anything
    fiscal::ManualClock clock;
    fiscal::standins::StandInPrinters printers;
    fiscal::sim::SimSerialPort port{printers.printer, printers.log, clock};

    // At each request to the printer: the syncs of the data folder so far and
    // the invoices a power cut at that moment leaves.
    struct AtRequest {
        int syncs;
        int invoices;
    };
    std::vector<AtRequest> requests;

    void SetUp() override {
        SaleStation::SetUp();
        sales::testing::wireSimulatedPrinter(clock, printers, port, program, [this] {
            requests.push_back({disk.syncs(datos), invoicesAfterCut()});
        });
        sales::testing::FiscalStation::configure(2);
        GLO.IMPFISCAL = 1;
        GLO.GAVETA = 1;  // the drawer hangs on the fiscal printer
    }
    void TearDown() override {
        fiscal::installSeams(fiscal::defaultSeams());
        SaleStation::TearDown();
    }

    int invoicesAfterCut() {
        const std::string folder = root + "/cut" + std::to_string(requests.size());
        disk.cut(datos, folder);
        sqlite3* h = nullptr;
        int n = -1;
        if (sqlite3_open_v2((folder + "/clinora.db").c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            data::PhysicalName name;
            data::splitPhysicalName(CPDOCUML.file().def().physicalName(), name);
            const std::string sql =
                "SELECT count(*) FROM \"" + name.table + "\" WHERE \"CONTROL\" = 'DOC1' AND \"TIPTRAN\" = 'FAC'";
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(h);
        return n;
    }
};

TEST_F(SaveOnDisk, TheInvoiceIsOnTheDiskBeforeTheFiscalPrinterIsAskedAnything) {
    if (data::testing::onServer()) GTEST_SKIP() << "the data folder's own disk";
    keyed("482", "0");
    disk.settle();  // what the station held before the save had long reached the disk
    const int before = disk.syncs(datos);
    ASSERT_EQ(invoicesAfterCut(), 0);

    ASSERT_EQ(saveInvoice(), 0) << ::testing::PrintToString(boxes());
    ASSERT_EQ(requests.size(), 1u) << "the drawer";
    fiscalprint::sendToFiscalPrinter();
    ASSERT_GE(requests.size(), 2u) << "the fiscal print";
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_GT(requests[i].syncs, before) << "request " << i;
        EXPECT_EQ(requests[i].invoices, 1) << "request " << i;
    }
}

TEST_F(SaveOnDisk, AFullDiskRefusesTheInvoiceWholeAndSaysWhere) {
    if (data::testing::onServer()) GTEST_SKIP() << "the data folder's own disk";
    keyed("482", "0");
    const auto before = folder();
    disk.fill(datos);
    EXPECT_EQ(saveInvoice(), 1);
    disk.fill(datos, false);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"El documento no se guardó. Error: El disco de la carpeta " + datos +
                                                 " está lleno: no se grabó nada.|Libere espacio en ese disco y vuelva "
                                                 "a intentarlo."}));
    EXPECT_EQ(folder(), before);
    EXPECT_TRUE(requests.empty()) << "nothing fiscal for an invoice not stored";
}

}  // namespace
}  // namespace clinora::sales::saving::testing
