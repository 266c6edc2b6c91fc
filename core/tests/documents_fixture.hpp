#pragma once
// A station whose data folder holds the document and party files, with small
// helpers that add records through the file managers and count what is stored.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/clientesampliada.hpp"
#include "core/dictionary/files/cpdocuaux.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/hisnotas.hpp"
#include "core/dictionary/files/observaciones.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/tests/fixture.hpp"

namespace clinora::core::testing {

class DocumentStation : public Station {
protected:
    void SetUp() override {
        Station::SetUp();
        writeSuite("RutaDatos=" + datos + "\n");
        ASSERT_EQ(load(), LoadResult::Ready);
        sink.asked.clear();
    }

    // Primes, lets `fill` set the fields and inserts through the file manager.
    static void insert(const FileHandle& f, const std::function<void()>& fill) {
        data::FileManager& fm = f.access();
        ASSERT_EQ(fm.Open(), data::Level::Benign);
        ASSERT_EQ(fm.PrimeRecord(), data::Level::Benign);
        fill();
        ASSERT_EQ(fm.Insert(), data::Level::Benign) << f.decl().label;
    }
    // Reads by key into the buffer; false when nothing is found.
    static bool fetch(const FileHandle& f, int key, const std::function<void()>& fill) {
        f.access().Open();
        f.buffer().clear();
        fill();
        return f.access().TryFetch(key) == data::Level::Benign;
    }
    // The records for which `pick` holds, read in stored order.
    static int count(
        const FileHandle& f, const std::function<bool()>& pick = [] { return true; }) {
        data::RecordFile& file = f.file();
        f.access().Open();
        int n = 0;
        if (file.set() != 0) return 0;
        while (file.next() == 0) n += pick() ? 1 : 0;
        return n;
    }

    static void header(const std::string& control, int tipreg, const std::string& codigo,
                       const std::string& controlDoc = {}) {
        insert(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.TIPREG = tipreg;
            CPD.CODIGO = codigo;
            CPD.TIPTRAN = "FAC";
            CPD.CONTROLDOC = controlDoc.empty() ? control : controlDoc;
        });
    }
    // A line with its extended description and its serials.
    static void line(const std::string& control, const std::string& stamp, const std::string& product,
                     std::initializer_list<const char*> serials = {}) {
        insert(DETMOVML, [&] {
            DET.CONTROL = control;
            DET.FECHORA = stamp;
            DET.CODPRO = product;
        });
        insert(AMPLIADA, [&] {
            AMP.CONTROL = control;
            AMP.FECHORA = stamp;
        });
        for (const char* s : serials)
            insert(DETSERIALES, [&] {
                DES.CONTROL = control;
                DES.CODPRO = product;
                DES.FECHORA = stamp;
                DES.SERIAL = s;
            });
    }
    // A party whose region names exist (a party's regions are looked up by name).
    static void party(int tipreg, const std::string& codigo, const std::string& codven = {}) {
        if (!fetch(ENTIDADGEO1, ENG1.KEYENG101, [] { ENG1.NOMBREEGEO1 = "R1"; })) {
            insert(ENTIDADGEO1, [] { ENG1.NOMBREEGEO1 = "R1"; });
            insert(ENTIDADGEO2, [] {
                ENG2.NOMBREEGEO1 = "R1";
                ENG2.NOMBREEGEO2 = "R2";
            });
            insert(ENTIDADGEO3, [] {
                ENG3.NOMBREEGEO2 = "R2";
                ENG3.NOMBREEGEO3 = "R3";
            });
        }
        insert(PROCLIML, [&] {
            PRO.NOMBREEGEO1 = "R1";
            PRO.NOMBREEGEO2 = "R2";
            PRO.NOMBREEGEO3 = "R3";
            PRO.TIPREG = tipreg;
            PRO.CODIGO = codigo;
            PRO.NOMBRE = "Parte " + codigo;
            PRO.CODVEN = codven;
        });
    }
    static void note(int tipreg, const std::string& codigo, int hora) {
        insert(HISNOTAS, [&] {
            HNO.TIPREG = tipreg;
            HNO.CODIGO = codigo;
            HNO.FECHA = 80000;
            HNO.HORA = hora;
        });
    }
    static bool fetchParty(int tipreg, const std::string& codigo) {
        return fetch(PROCLIML, PRO.KEYPRO01, [&] {
            PRO.TIPREG = tipreg;
            PRO.CODIGO = codigo;
        });
    }
    // The last box shown, or "" when none.
    std::string lastText() const { return sink.asked.empty() ? std::string() : sink.asked.back().text; }
};

}  // namespace clinora::core::testing
