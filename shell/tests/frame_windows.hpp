#pragma once
// How the window tables of the shell's tests open their windows.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/dictionary/files/cpdocuml.hpp"
#include "payables/globals.hpp"
#include "platform/rt/value.hpp"
#include "shell/src/frame_procedures.hpp"

namespace clinora::shell {

// The row's own way of opening its window, else the frame's procedure of
// that name (empty when there is none: the caller says so).
inline std::function<void()> openerOf(const char* procedure, std::function<void()> open) {
    if (open) return open;
    const FrameProcedure* run = FindFrameProcedure(procedure);
    return run ? std::function<void()>(*run) : std::function<void()>();
}

// A supplier's invoice with its amount to pay marked, as the payables window
// leaves it, for `payment` to pay.
inline void openPayment(int (*payment)(), const char* control) {
    data::RecordFile& f = core::CPDOCUML.file();
    const bool opened = !f.isOpen();
    if (opened) {
        ASSERT_EQ(f.openOrCreate(), 0);
    }
    core::CPDOCUML.buffer().clear();
    core::CPD.CONTROL = control;
    core::CPD.CODIGO = "P001";
    core::CPD.TIPTRAN = "FAC";
    for (auto* a : {&core::CPD.MONTOTOT, &core::CPD.MONTOSAL, &core::CPD.MONTOPAG})
        *a = rt::Value(rt::Decimal::parse("100"));
    ASSERT_EQ(f.add(), 0);
    if (opened) f.close();
    payables::PGLO.DocumentToPayControl = control;
    payment();
    payables::PGLO.DocumentToPayControl = "";
}

}  // namespace clinora::shell
