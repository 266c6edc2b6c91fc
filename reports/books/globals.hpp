#pragma once
// printmod's variables of the fiscal books and day closings: one copy for the
// process, set by the book and closing windows, read by the reports that bind
// them under their fixed names (last writer wins).
#include <cstdint>
#include <string>

namespace clinora::reports {

struct BookVars {
    std::string MesProceso;  // Spanish name of the book's month (11 characters)
    std::int32_t AnioProceso = 0;
    std::uint8_t MaquinaFiscal = 0;             // 1 after a fiscal-printer book window
    std::string Clasificador;                   // the classifier chosen (30 characters)
    std::int32_t HORADESDE = 0, HORAHASTA = 0;  // times of day of the date and time window
    std::int32_t FechaCierre = 0;               // date of the last day closing
    std::string EstacionJornada;                // station of the last partial closing ("00" all)
};

BookVars& bookVars();

}  // namespace clinora::reports
