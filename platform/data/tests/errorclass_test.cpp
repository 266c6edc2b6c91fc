/*
 * Checks how ErrorClass turns a message number into a filled-in box and a returned level. Each
 * test has its own ErrorClass, so messages or levels changed in one do not reach the next. Where
 * boxes are expected, a FakeSink stands in as the message sink for the length of the test, records
 * each request and answers from its script or with the default button.
 */
#include "platform/data/errorclass.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "platform/data/tests/errorclass_fake_sink.hpp"
#include "platform/rt/runtime_error.hpp"

using namespace clinora;
using namespace clinora::data;

// Pins the exact Spanish wording, punctuation included. Lookup must return the text with its %
// placeholders still in place, as filling them belongs to the throw.
TEST(ErrorClass, TableHoldsEveryNumberedMessage) {
    struct Row {
        int number;
        const char* title;
        const char* text;
    };
    const Row rows[] = {
        {10, "Se perderán los cambios!", "¿Seguro que desea cancelar?"},
        {11, "Confirma eliminación", "¿Seguro que desea eliminar el registro?"},
        {12, "Error de creación de archivo", "Error: (%ErrorText) creando el archivo %File."},
        {14, "Solicitud inválida", "Esta forma no puede ser utilizada para eliminar el registro"},
        {15, "Error de registro con clave duplicada en %File", "Este registro ya existe. Clave: %Message"},
        {16, "Error de contenido de campo", "El valor del campo %Field debe hallarse en el archivo %Message."},
        {17, "Error en Valor", "El valor del campo %Field debe estar en la lista: %Message."},
        {18, "Error de rango", "El valor del campo: %Field debe estar entre %Message."},
        {23, "Solicitud inválida", "Esta forma no puede ser usada para incluir registros"},
        {24, "Transacción cancelada", "Error: (%ErrorText) intentando enmarcar la transacción en %File."},
        {27, "Procedimiento no definido", "El procedimiento %Message no se ha definido."},
        {33, "Error de eliminación: registros dependientes",
         "Este registro es referenciado por %File. Este registro no puede ser eliminado mientras exista la "
         "referencia."},
        {34, "Error de Actualización: registros dependientes",
         "Este registro es referenciado por %File. Campos enlazados han sido restringidos de modificación y retornado "
         "a sus valores originales."},
        {35, "Error de Autoincremento",
         "Fallaron los intentos de numeración automática de este registro.Error: %ErrorText. ¿Intento de nuevo?"},
        {36, "Error al eliminar registro", "Error al eliminar el registro. ¿Desea intentarlo de nuevo?"},
        {41, "Solicitud inválida", "Esta forma no puede ser utilizada para actualizar el registro"},
    };
    ErrorClass errors;
    for (const Row& r : rows) {
        MessageEntry e;
        // Stops at a missing number, since the entry would hold nothing to compare; wording
        // differences are all reported, each with its number.
        ASSERT_TRUE(errors.Lookup(r.number, e)) << r.number;
        EXPECT_EQ(e.title, r.title) << r.number;
        EXPECT_EQ(e.text, r.text) << r.number;
    }
}

TEST(ErrorClass, ThrowFillsPlaceholdersAndReturnsTheLevel) {
    ErrorClass errors;
    test::FakeSink sink;
    errors.SetField("Días de Vencimiento");
    errors.SetFile("Bancos");
    errors.SetError(89, "El registro fue modificado desde otra terminal");

    // The second argument fills %Message, while %Field comes from SetField above.
    EXPECT_EQ(errors.ThrowMessage(Msg::FieldOutOfRange, "0 .. 365"), Level::Notify);
    // Must stop here on failure, because the lines below index into the list.
    ASSERT_EQ(sink.asked.size(), 1u);
    EXPECT_EQ(sink.asked[0].title, "Error de rango");
    EXPECT_EQ(sink.asked[0].text, "El valor del campo: Días de Vencimiento debe estar entre 0 .. 365.");
    EXPECT_EQ(sink.asked[0].buttons, unsigned(rt::BUTTON_OK));

    EXPECT_EQ(errors.ThrowMessage(Msg::DuplicateKey, "Por Código"), Level::Notify);
    // The file set before the first throw still fills %File in the second, and in the title as
    // well as the text.
    EXPECT_EQ(sink.asked[1].title, "Error de registro con clave duplicada en Bancos");
    EXPECT_EQ(sink.asked[1].text, "Este registro ya existe. Clave: Por Código");

    errors.SetError(89, "El registro fue modificado desde otra terminal");
    // Here the second argument fills %File, so the text says Cajam although SetFile gave Bancos;
    // the error text from SetError goes into %ErrorText.
    EXPECT_EQ(errors.ThrowFile(Msg::LogoutFailed, "Cajam"), Level::Notify);
    EXPECT_EQ(sink.asked[2].text,
              "Error: (El registro fue modificado desde otra terminal) intentando enmarcar la "
              "transacción en Cajam.");
    EXPECT_EQ(errors.Status().lastNumber, Msg::LogoutFailed);
}

TEST(ErrorClass, QuestionsReturnBenignOnYesAndCancelOnNo) {
    ErrorClass errors;
    // Answers are used in order: Yes goes to the delete confirmation and gives Benign, No to the
    // retry question and gives Cancel.
    test::FakeSink sink({rt::BUTTON_YES, rt::BUTTON_NO});
    EXPECT_EQ(errors.Throw(Msg::ConfirmDelete), Level::Benign);
    EXPECT_EQ(errors.Throw(Msg::RetryDelete), Level::Cancel);
    EXPECT_EQ(sink.asked[0].buttons, unsigned(rt::BUTTON_YES | rt::BUTTON_NO));
    EXPECT_EQ(sink.asked[0].icon, rt::Icon::Question);
}

TEST(ErrorClass, BenignShowsNothingAndUnknownNumberIsAProgramFault) {
    ErrorClass errors;
    test::FakeSink sink;
    // Lowers the level of this one message in this object; the throw then returns Benign without
    // asking the sink.
    errors.SetFatality(Msg::FieldNotInList, Level::Benign);
    EXPECT_EQ(errors.ThrowMessage(Msg::FieldNotInList, "x"), Level::Benign);
    EXPECT_TRUE(sink.asked.empty());
    // 999 has no entry in the table. The throw still shows one box, which must carry the caller's
    // text so that the message is not lost.
    EXPECT_EQ(errors.ThrowMessage(999, "algo"), Level::Program);
    ASSERT_EQ(sink.asked.size(), 1u);
    EXPECT_NE(sink.asked[0].text.find("algo"), std::string::npos);
}

TEST(ErrorClass, FileErrorJoinsActionAndRuntimeText) {
    ErrorClass errors;
    test::FakeSink sink;
    // The runtime error is state outside the ErrorClass: FileError reads it to build its text, and
    // it is cleared below so that it does not outlast the test.
    rt::setError(35);  // what the last record operation left
    EXPECT_EQ(errors.FileError("Leyendo cliente ."), Level::Notify);
    rt::clearError();
    EXPECT_EQ(sink.asked[0].title, "Mensaje de Error");
    EXPECT_EQ(sink.asked[0].text, "Leyendo cliente . Error : El registro no se encuentra");
    EXPECT_EQ(sink.asked[0].icon, rt::Icon::Hand);
}

TEST(ErrorClass, FatalRunsTheHookAfterTheBox) {
    ErrorClass errors;
    test::FakeSink sink;
    errors.AddMessage({90, Level::Fatal, "Error grave", "Falla en %File"});
    errors.SetFile("Parameml");
    int seen = 0;
    std::string text;
    // With a hook set, a fatal throw returns to the caller instead of ending the process. The hook
    // captures locals by reference, so the old one is put back before they go out of scope.
    FatalHook old = setFatalHook([&](const FatalError& e) {
        ++seen;
        text = e.text;
    });
    EXPECT_EQ(errors.Throw(90), Level::Fatal);
    setFatalHook(old);
    EXPECT_EQ(seen, 1);
    // The hook gets the text with %File already filled in.
    EXPECT_EQ(text, "Falla en Parameml");
    EXPECT_EQ(sink.asked.size(), 1u);
}

// GoogleTest runs suites whose names end in DeathTest before the others. EXPECT_EXIT runs the
// block in a child process, so the cleanup added and the sink removed there do not touch this one.
// The child must exit with code 3 and have written the cleanup's word to stderr.
TEST(ErrorClassDeathTest, FatalWithoutHookRunsCleanupsAndEnds) {
    ErrorClass errors;
    errors.AddMessage({90, Level::Fatal, "Error grave", "Falla"});
    EXPECT_EXIT(
        {
            addFatalCleanup([] { std::fputs("limpieza\n", stderr); });
            rt::setMessageSink(nullptr);
            errors.Throw(90);
        },
        ::testing::ExitedWithCode(3), "limpieza");
}

TEST(ErrorClass, ProcedureNamesAndPlaceholdersArePerThread) {
    ErrorClass errors;
    test::FakeSink sink;
    {
        ProcedureScope outer(errors, "Bancos_Brw");
        {
            // Scopes nest like a stack: leaving the inner one brings back the outer name.
            ProcedureScope inner(errors, "Bancos_Frm");
            EXPECT_EQ(errors.GetProcedureName(), "Bancos_Frm");
        }
        EXPECT_EQ(errors.GetProcedureName(), "Bancos_Brw");
        errors.SetField("Código");
        // Starting from "?" shows that the thread really stored its empty results, and did not
        // just leave the strings untouched.
        std::string otherField = "?", otherProc = "?";
        // A new thread sees neither the field nor the procedure set here. The join comes before
        // the checks, so reading the two strings afterwards is no race.
        std::thread([&] {
            otherField = errors.Status().field;
            otherProc = errors.GetProcedureName();
        }).join();
        EXPECT_EQ(otherField, "");
        EXPECT_EQ(otherProc, "");
        // Back on the first thread, both values are still there after the other thread has run.
        EXPECT_EQ(errors.Substitute("%Procedure/%Field"), "Bancos_Brw/Código");
    }
    EXPECT_EQ(errors.GetProcedureName(), "");
    errors.PopProcedureName();  // an extra pop is harmless
}
