// Notifications through the recording client: what each call carries and
// when nothing is sent.
#include <gtest/gtest.h>

#include "core/shared/notify.hpp"
#include "platform/rt/date.hpp"

namespace clinora::core {
namespace {

class Notifications : public ::testing::Test {
protected:
    void SetUp() override {
        setNotificationClient(client);
        DCT.ACTIVARORVEXBEACON = 1;
        DCT.TOKENORVEXBEACON = "tok-123";
        DCT.HOSTNOTIFY = "avisos.example";
        DCT.PUERTONOTIFY = 8443;
        GLO.CODUSER = "ANA";
        rt::setTestClock(rt::date(3, 5, 2026), rt::time(15, 7));
    }
    void TearDown() override {
        setNotificationClient(nullptr);
        DCT.ACTIVARORVEXBEACON = 0;
        DCT.TOKENORVEXBEACON = "";
        rt::clearTestClock();
    }
    std::shared_ptr<RecordingNotificationClient> client = std::make_shared<RecordingNotificationClient>();
};

TEST_F(Notifications, EveryCallIsRecordedWithItsSevenArguments) {
    notifySubscribers(DailySummary, "Resumen diario", "Ventas: 10 ");
    notifyUser(4, "Cheque", "Monto alto. ");
    const auto calls = client->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].function, "sendNotifyToSubscribers");
    const NotifyArgs& a = calls[0].args;
    EXPECT_EQ(a.host, "avisos.example");
    EXPECT_EQ(a.port, 8443);
    EXPECT_EQ(a.token, "tok-123");
    EXPECT_EQ(a.number, 65);
    EXPECT_EQ(a.channels, "1|2|3");
    EXPECT_EQ(a.title, "Resumen diario");
    EXPECT_EQ(a.content, "Ventas: 10 Usuario: ANA Fecha: 05/03/2026 Hora: 03:07PM");
    EXPECT_EQ(calls[1].function, "sendNotifyToUser");
    EXPECT_EQ(calls[1].args.number, 4);
    EXPECT_EQ(DCT.NRONOTIFY, 4);
}

TEST_F(Notifications, NothingGoesOutWhileSwitchedOffOrWithoutAToken) {
    DCT.TOKENORVEXBEACON = "   ";
    notifySubscribers(CreditCustomerAdded, "t", "c");
    DCT.TOKENORVEXBEACON = "tok";
    DCT.ACTIVARORVEXBEACON = 0;
    notifyUser(1, "t", "c");
    EXPECT_TRUE(client->calls().empty());
}

}  // namespace
}  // namespace clinora::core
