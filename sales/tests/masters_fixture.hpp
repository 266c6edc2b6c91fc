/*
 * Prepares the records and settings that the sales master windows need and catches the
 * notifications they send. SetUp builds on the window station, stores the basic rows, signs in ANA
 * and puts a recording client in place of the current one; TearDown gives the former client back
 * before the base class cleans up. Tests add customers with customer(), run a script, then compare
 * texts() for the boxes and sent() for the notifications.
 */
#pragma once
// A station for the sales master windows: the company, its salesperson "01",
// a zone and the placeholder regions a new customer starts with.
#include <gtest/gtest.h>

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/shared/notify.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "sales/customers/customers.hpp"
#include "sales/module.hpp"

namespace clinora::sales::testing {

using namespace core;
using namespace core::testing;

class MastersStation : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        put(PARAMEML, [] {
            PAR.CONTROL = 1;
            PAR.NOMBRE = "Clínica Central";
        });
        put(VENDEDORES, [] {
            VEN.CODVEN = "01";
            VEN.NOMBRE = "Oficina";
        });
        put(ZONAS, [] {
            ZON.CODZON = "05";
            ZON.NOMBRE = "Este";
        });
        putPlaceholderRegions();
        GLO.CODUSER = "ANA";
        GLO.CODIGO = "";
        GLO.IDFISCAL = "RIF";
        DCT.ACTCREDITO = 1;
        DCT.VALDIASVENC = 30;
        // The recorder is in place before notifications are switched on below, and the client it
        // replaces is kept for TearDown.
        recorder_ = std::make_shared<RecordingNotificationClient>();
        previous_ = setNotificationClient(recorder_);
        DCT.ACTIVARORVEXBEACON = 1;
        DCT.TOKENORVEXBEACON = "tok";
    }
    void TearDown() override {
        setNotificationClient(previous_);
        // These settings are global, so they are reset here to keep notifications from staying on
        // for later tests.
        DCT.ACTIVARORVEXBEACON = 0;
        DCT.TOKENORVEXBEACON = "";
        WindowStation::TearDown();
    }
    // TIPREG 1 marks a customer's record. The fiscal number simply repeats the code.
    static void customer(const std::string& code, const std::string& name) {
        put(PROCLIML, [&] {
            PRO.TIPREG = 1;
            PRO.CODIGO = code;
            PRO.NOMBRE = name;
            PRO.RIF = code;
        });
    }
    // The notifications sent: number and content.
    std::vector<std::pair<Long, std::string>> sent() const {
        // Copies the recorded calls in the order they were made, so tests can check them by
        // position.
        std::vector<std::pair<Long, std::string>> out;
        for (const auto& c : recorder_->calls()) out.emplace_back(c.args.number, c.args.content);
        return out;
    }
    static Strings texts(const ScriptDriver& d) {
        Strings out;
        for (const auto& m : d.messages()) out.push_back(m.text);
        return out;
    }

    std::shared_ptr<RecordingNotificationClient> recorder_;
    std::shared_ptr<NotificationClient> previous_;
};

}  // namespace clinora::sales::testing
