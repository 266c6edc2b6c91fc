#pragma once
// A window's keys walked one row at a time: the window brought to the field
// a row starts from, the key pressed, then where the focus went, the window
// the key opened (closed again at once), the question it asked (answered No),
// the totals window it handed the document to, or the window's own close.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "platform/rt/message.hpp"
#include "platform/ui/testing/script_driver.hpp"

namespace clinora::sales::testing {

struct KeyRow {
    const char* from;  // the field, or a state the window's reach knows
    int key;
    std::function<void()> rights;  // set before the window opens
    const char* focus = nullptr;
    const char* opens = nullptr;
    const char* asks = nullptr;
    const char* totals = nullptr;
    bool closes = false;
    bool variant = false;             // the window's reach takes its other customer
    unsigned answer = rt::BUTTON_NO;  // what answers the message it asks
};

struct KeyWalk {
    const char* window;
    void (*procedure)();
    std::function<void(ui::testing::ScriptDriver&, const KeyRow&)> reach;
    // The window left from where the row ended.
    std::function<void(ui::testing::ScriptDriver&, const KeyRow&)> leave;
    // Clears, then reads, the totals windows handed the document.
    std::function<void()> forgetTotals;
    std::function<std::vector<std::string>()> totalsOpened;
};

// The rights the rows change, put back after each.
class KeptRights {
public:
    KeptRights()
        : client_(core::DCT.ACTCLIENTE),
          seller_(core::DCT.ACTVENDEDOR),
          store_(core::DCT.ACTDEPOSITO),
          create_(core::DCT.CREACLIENTE),
          quick_(core::DCT.CARGACLIRAP),
          stats_(core::DCT.VERESTA),
          drawer_(core::GLO.GAVETA),
          held_(core::DCT.ACTESPERA),
          adding_(core::DCT.FACADD),
          shortFirst_(core::DCT.ACC_TOTALCORTO_FAC),
          noNotes_(core::DCT.FACNE),
          noInvoices_(core::DCT.FACFAC),
          noQuotes_(core::DCT.FACPRE),
          valClient_(core::DCT.VALCLIENTE.str()),
          valSeller_(core::DCT.VALVENDEDOR.str()) {}
    ~KeptRights() {
        core::DCT.ACTCLIENTE = client_;
        core::DCT.ACTVENDEDOR = seller_;
        core::DCT.ACTDEPOSITO = store_;
        core::DCT.CREACLIENTE = create_;
        core::DCT.CARGACLIRAP = quick_;
        core::DCT.VERESTA = stats_;
        core::GLO.GAVETA = drawer_;
        core::DCT.ACTESPERA = held_;
        core::DCT.FACADD = adding_;
        core::DCT.ACC_TOTALCORTO_FAC = shortFirst_;
        core::DCT.FACNE = noNotes_;
        core::DCT.FACFAC = noInvoices_;
        core::DCT.FACPRE = noQuotes_;
        core::DCT.VALCLIENTE = valClient_;
        core::DCT.VALVENDEDOR = valSeller_;
    }
    KeptRights(const KeptRights&) = delete;
    KeptRights& operator=(const KeptRights&) = delete;

private:
    long client_, seller_, store_, create_, quick_, stats_, drawer_, held_, adding_, shortFirst_, noNotes_, noInvoices_,
        noQuotes_;
    std::string valClient_, valSeller_;
};

// The question both sales windows ask before they close.
inline const char* const kLeaveSales = "¿Desea salir totalmente del módulo de facturación?";

// The customer the document window opens with, without its code.
inline void customerFixed() {
    core::DCT.ACTCLIENTE = 0;
    core::DCT.VALCLIENTE = "C1";
}

// The customer typed in where the window asks for it: L1 (the free level)
// for the price level's rows and the variant rows, C1 otherwise.
inline void typeCustomer(ui::testing::ScriptDriver& s, const KeyRow& r) {
    if (core::DCT.ACTCLIENTE == 0) return;
    const bool free = std::string(r.from) == "?GLO:PRECIO" || r.variant;
    s.type("?GLO:CODIGO", free ? "L1" : "C1").press(ui::key::TAB);
}

// The windows of a fixture's record of totals calls (each with its window).
template <class Calls>
std::function<std::vector<std::string>()> windowsOf(const Calls& calls) {
    return [&calls] {
        std::vector<std::string> opened;
        for (const auto& c : calls) opened.push_back(c.window);
        return opened;
    };
}

inline void walkKeys(const KeyWalk& w, const std::vector<KeyRow>& rows) {
    using ui::testing::Screen;
    for (const KeyRow& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key));
        const KeptRights kept;
        if (r.rights) r.rights();
        w.forgetTotals();
        ui::testing::ScriptDriver s;
        s.expectWindow(w.window);
        w.reach(s, r);
        s.press(r.key);
        if (r.asks) s.answer(r.answer);
        if (r.opens) s.expectWindow(r.opens).close();
        if (r.focus) s.inspect([&r](const Screen& sc) { EXPECT_EQ(sc.focusName(), r.focus); });
        if (!r.closes) {
            s.expectWindow(w.window);
            w.leave(s, r);
        }
        w.procedure();
        EXPECT_TRUE(s.ok()) << s.account();
        if (r.asks) {
            ASSERT_FALSE(s.messages().empty());
            EXPECT_EQ(s.messages().front().text, r.asks);
        }
        const std::vector<std::string> totals = w.totalsOpened();
        if (r.totals)
            EXPECT_EQ(totals, std::vector<std::string>{r.totals});
        else
            EXPECT_TRUE(totals.empty());
    }
}

}  // namespace clinora::sales::testing
