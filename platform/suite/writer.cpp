// The word-processor object model on the suite's word processor: documents,
// the selection as a text cursor, the page header and footer views, fonts,
// paragraphs, tables, pictures, find and replace, page set-up and printing.
#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontUnderline.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/graphic/XGraphicProvider.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/linguistic2/LinguServiceManager.hpp>
#include <com/sun/star/linguistic2/XLinguServiceManager2.hpp>
#include <com/sun/star/linguistic2/XSpellChecker.hpp>
#include <com/sun/star/sdb/CommandType.hpp>
#include <com/sun/star/sdb/DatabaseContext.hpp>
#include <com/sun/star/sdb/XDatabaseContext.hpp>
#include <com/sun/star/sdb/XDocumentDataSource.hpp>
#include <com/sun/star/sdbc/XConnection.hpp>
#include <com/sun/star/sdbc/XDataSource.hpp>
#include <com/sun/star/sdbc/XResultSet.hpp>
#include <com/sun/star/sdbc/XRowSet.hpp>
#include <com/sun/star/sdbcx/XRowLocate.hpp>
#include <com/sun/star/sdbcx/XTablesSupplier.hpp>
#include <com/sun/star/style/BreakType.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/XAutoFormattable.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/MailMergeType.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XBookmarksSupplier.hpp>
#include <com/sun/star/text/XDependentTextField.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/text/XWordCursor.hpp>
#include <com/sun/star/uno/DeploymentException.hpp>
#include <com/sun/star/util/XReplaceDescriptor.hpp>
#include <com/sun/star/util/XReplaceable.hpp>
#include <com/sun/star/util/XSearchDescriptor.hpp>
#include <com/sun/star/util/XSearchable.hpp>
#include <com/sun/star/view/XPrintable.hpp>

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/suite/uno_common.hpp"

namespace clinora::suite::uno {

namespace {

using css::text::XText;
using css::text::XTextCursor;
using css::text::XTextRange;

// A cursor where the interface wants its range.
Reference<XTextRange> R(const Reference<XTextCursor>& c) { return Reference<XTextRange>(c.get()); }

// The word processor's colour indexes (1..16) as RGB.
sal_Int32 wordColour(int index) {
    // The position in the table is the index less one: 6 reads table[5], 0xFF0000, red. An index
    // outside 1..16 gives -1, which CharColor takes as the automatic colour, so fontColorIndex can
    // pass the result on without a check.
    static const sal_Int32 table[16] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000, 0xFFFF00, 0xFFFFFF,
                                        0x000080, 0x008080, 0x008000, 0x800080, 0x800000, 0x808000, 0x808080, 0xC0C0C0};
    return index >= 1 && index <= 16 ? table[index - 1] : -1;
}
// The way back from wordColour, by trying the sixteen indexes in turn. The match is exact: a
// colour one step off a table entry, such as 0xFF0001, has no index and gives 0, the same answer
// fontColorIndex gives for an automatic colour.
int wordIndex(sal_Int32 rgb) {
    for (int i = 1; i <= 16; ++i)
        if (wordColour(i) == rgb) return i;
    return 0;
}
// The word processor counts a colour with red in the low byte, the suite with red in the high one:
// 0x0000FF (255, red) becomes 0xFF0000. Swapping the outer bytes twice gives the start again, so
// fontColor uses this one function both to read and to set. Anything above the low 24 bits is
// dropped.
sal_Int32 fromBgr(sal_Int32 v) { return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF); }

// Answers member paths by finding a row in kFiles or kDocument and calling its handler on the
// active document. The handlers share three kinds of state: the document list with a cursor each,
// the pending character format in typing_, and the settings in the base's state_, where a value
// set by one call is read by a later one. A handler answers nullopt when it can't serve the call,
// an empty string when it did something with nothing to tell, and throws a UNO exception for
// failures that need a message.
class Writer final : public Evaluator {
public:
    using Evaluator::Evaluator;
    // Takes back the data source registration and its folder even when closeAll was not called. It
    // works here because ctx_, which dropSource needs, belongs to the base and is destroyed after
    // this body. The documents themselves are not closed by it.
    ~Writer() override { dropSource(); }
    // Recognizes the merge by the last two members, so a path with something in front of them is
    // still found. Without a data source in state_ the text is empty, as for every other call.
    std::string longWork(const Call& c) const override {
        const bool merge = c.m.size() >= 3 && c.m[c.m.size() - 2].lower == "mailmerge" && c.m.back().lower == "execute";
        const auto source = state_.find("mergesource");
        if (!merge || source == state_.end()) return {};
        return "la combinación de correspondencia con «" + source->second + "»";
    }
    // Documents go first and the data source after them, since merge fields in an open document
    // may still refer to the registered name.
    void closeAll() override {
        for (auto& d : docs_) close(d.doc);
        docs_.clear();
        dropSource();
    }

    using Handler = std::optional<std::string> (Writer::*)(Call&);
    // The two tables and normalize are public because writerRouteTables and writerRouteOf read
    // them from outside the class, with no Writer made.
    static const Route<Handler> kFiles[];
    static const Route<Handler> kDocument[];
    static void normalize(std::vector<Member>& m);

protected:
    std::optional<std::string> app(Call& c) override;
    // Copies the list in the order of docs_, which keeps the active document last as the base
    // expects.
    std::vector<Reference<css::lang::XComponent>> documents() const override {
        std::vector<Reference<css::lang::XComponent>> out;
        for (const Doc& d : docs_) out.push_back(d.doc);
        return out;
    }

private:
    // The settings of Selection.Find, kept between calls: a macro sets them one by one and then
    // runs Execute. The defaults search forward, without wrapping, for plain text in either case.
    struct Find {
        std::string text;
        bool forward = true, wrap = false, matchCase = false, wholeWord = false, wildcards = false;
    };
    // One open document with its two selections. While view is 0, body and cur are the same cursor
    // object, so moving one moves both. Code that replaces cur with a new cursor must therefore
    // replace body too when view is 0, or the place in the main text is lost on the next change of
    // view.
    struct Doc {
        Reference<css::lang::XComponent> doc;
        Reference<XTextCursor> body;  // the selection in the main text
        Reference<XTextCursor> cur;   // the selection in the part on view
        int view = 0;                 // 0 main text, 9 page header, 10 page footer
    };

    // The active document is the last of docs_. The list must not be empty: app makes sure of it
    // before it tries kDocument, and the handlers of kFiles don't call this before newDocument has
    // added one.
    Doc& d() { return docs_.back(); }
    Reference<css::text::XTextDocument> text() { return {d().doc, UNO_QUERY_THROW}; }
    Reference<XTextCursor>& cur() { return d().cur; }

    // Loads a file, a template or a factory URL and makes it the active document. The entry joins
    // docs_ only after the load and the cursor have succeeded, so a failed open leaves the
    // previous document active.
    void newDocument(const std::string& url, bool asTemplate, bool readOnly = false, const std::string& password = {}) {
        Reference<css::lang::XComponent> doc = load(url, asTemplate, password);
        if (!doc.is()) throw css::uno::RuntimeException(ou("no se abrió"));
        Doc n;
        n.doc = doc;
        Reference<css::text::XTextDocument> t(doc, UNO_QUERY_THROW);
        // A collapsed cursor at the very start of the main text, where a document just opened has
        // its selection.
        n.body = t->getText()->createTextCursorByRange(t->getText()->getStart());
        n.cur = n.body;
        docs_.push_back(n);
        shown(doc);
        // A format chosen in the previous document must not carry over to text typed in this one.
        typing_.clear();
        (void)readOnly;
    }
    // The style of the page the main text's cursor is on. It reads body and not cur, because in a
    // header or footer view cur stands in the style's own text and not on a page of the document.
    // A name that is empty or unknown falls back to Standard, the suite's internal name for the
    // default page style.
    Reference<css::uno::XInterface> pageStyleObject() {
        Reference<css::style::XStyleFamiliesSupplier> fam(d().doc, UNO_QUERY_THROW);
        Reference<css::container::XNameAccess> pages(fam->getStyleFamilies()->getByName(ou("PageStyles")),
                                                     UNO_QUERY_THROW);
        std::string name = anyText(getProp(d().body, "PageStyleName"));
        if (name.empty() || !pages->hasByName(ou(name))) name = "Standard";
        return {pages->getByName(ou(name)), UNO_QUERY_THROW};
    }
    // Moves the selection between the main text and the page's header or footer. Asking for the
    // view already shown changes nothing, so the cursor and the pending format stay. The new view
    // is noted last: if the style refuses, view and cur still agree.
    void setView(int view) {
        if (view == d().view) return;
        if (view == 9 || view == 10) {
            Reference<css::uno::XInterface> style = pageStyleObject();
            // The header or footer has to be switched on first: while it is off the style has no
            // text object for it, and the query on the next line would throw.
            setProp(style, view == 9 ? "HeaderIsOn" : "FooterIsOn", true);
            Reference<XText> part(getProp(style, view == 9 ? "HeaderText" : "FooterText"), UNO_QUERY_THROW);
            // The cursor goes to the end of the part, so typing adds to a header that already has
            // text.
            d().cur = part->createTextCursorByRange(part->getEnd());
        } else {
            // Back to where the main text was left, since body was not touched while a header or
            // footer was on view.
            d().cur = d().body;
        }
        d().view = view;
        typing_.clear();
    }
    void type(const std::string& s);
    // Sets a character property for what is typed next and, when text is selected, for that text
    // at once. The value stays in typing_ through cursor moves until newDocument or setView clears
    // it.
    void applyFont(const char* prop, const Any& value) {
        typing_[prop] = value;
        if (!cur()->isCollapsed())
            Reference<css::beans::XPropertySet>(cur(), UNO_QUERY_THROW)
                ->setPropertyValue(rtl::OUString::createFromAscii(prop), value);
    }
    // With no selection the pending value wins over the document's: after Bold is set at a bare
    // cursor, reading Bold must say yes though nothing has been typed. With a selection the answer
    // comes from the selected text itself.
    Any fontValue(const char* prop) {
        auto it = typing_.find(prop);
        if (it != typing_.end() && cur()->isCollapsed()) return it->second;
        return getProp(cur(), prop);
    }
    std::optional<std::string> move(const std::string& verb, const Call& c, std::size_t seg);
    void toTable(int format);
    bool findNext(const Find& f);
    void addPicture(const std::string& file);
    std::optional<std::string> spelling();
    Reference<XTextCursor> rangeOf(sal_Int32 start, sal_Int32 end);

    // The handlers of the tables.
    std::optional<std::string> addDocument(Call& c);
    std::optional<std::string> openDocument(Call& c);
    std::optional<std::string> documentCount(Call& c);
    std::optional<std::string> documentName(Call& c);
    std::optional<std::string> activateDocument(Call& c);
    std::optional<std::string> closeDocuments(Call& c);
    std::optional<std::string> save(Call& c);
    std::optional<std::string> saveAs(Call& c);
    std::optional<std::string> printOut(Call& c);
    std::optional<std::string> pageSetup(Call& c);
    std::optional<std::string> seekView(Call& c);
    std::optional<std::string> viewType(Call& c);
    std::optional<std::string> typeText(Call& c);
    std::optional<std::string> typeParagraph(Call& c);
    std::optional<std::string> selectionText(Call& c);
    std::optional<std::string> fontName(Call& c);
    std::optional<std::string> fontSize(Call& c);
    std::optional<std::string> fontBold(Call& c);
    std::optional<std::string> fontItalic(Call& c);
    std::optional<std::string> fontUnderline(Call& c);
    std::optional<std::string> fontColorIndex(Call& c);
    std::optional<std::string> fontColor(Call& c);
    std::optional<std::string> alignment(Call& c);
    std::optional<std::string> homeOrEnd(Call& c);
    std::optional<std::string> moveSelection(Call& c);
    std::optional<std::string> convertToTable(Call& c);
    std::optional<std::string> autoFit(Call& c);
    std::optional<std::string> insertBreak(Call& c);
    std::optional<std::string> insertPicture(Call& c);
    std::optional<std::string> contentFind(Call& c);
    std::optional<std::string> findKept(Call& c);
    std::optional<std::string> findExecute(Call& c);
    std::optional<std::string> findText(Call& c);
    std::optional<std::string> findWrap(Call& c);
    std::optional<std::string> findFlag(Call& c);
    std::optional<std::string> goToBookmark(Call& c);
    std::optional<std::string> selectionRange(Call& c);
    std::optional<std::string> documentRange(Call& c);
    std::optional<std::string> handleText(Call& c);
    std::optional<std::string> handleSelect(Call& c);
    std::optional<std::string> contentText(Call& c);
    std::optional<std::string> addField(Call& c);
    std::optional<std::string> openDataSource(Call& c);
    std::optional<std::string> executeMerge(Call& c);
    std::optional<std::string> mergeSourceName(Call& c);
    std::optional<std::string> mergeSetting(Call& c);
    std::optional<std::string> checkSpelling(Call& c);
    std::optional<std::string> spellingErrors(Call& c);
    std::optional<std::string> grammarWithSpelling(Call& c);
    std::optional<std::string> defaultFilePath(Call& c);
    std::optional<std::string> copyOrCut(Call& c);
    std::optional<std::string> paste(Call& c);
    std::optional<std::string> runMacro(Call& c);
    std::optional<std::string> tableCount(Call& c);

    // Needs state_["mergetable"] to hold the wanted table name beforehand, and leaves the name of
    // the table really found there.
    void registerSource(const std::string& file);
    // Harmless to call twice: it returns at once when source_ is empty.
    void dropSource();

    // The active document is the last; a handler that makes another one active reorders this list.
    std::vector<Doc> docs_;
    std::string source_;                 // the merge's data source, as registered
    std::filesystem::path sourceDir_;    // where it is saved
    std::map<std::string, Any> typing_;  // what text typed from here on takes
    Find find_;
    // The text of the last Copy or Cut, without its formatting. It is the suite's own store and
    // not the system clipboard, and it is shared by the open documents.
    std::string copied_;
};

// Types text at the selection as a user would: the selected text is replaced, line ends become
// breaks, and each piece gets the pending format. Typing, paragraph marks, page breaks and Paste
// all come through here.
void Writer::type(const std::string& s) {
    Reference<XText> t = cur()->getText();
    if (!cur()->isCollapsed()) cur()->setString(rtl::OUString());
    std::size_t from = 0;
    // Inserts one piece free of line ends and then formats it. The format is set through a second
    // cursor that selects backwards over the new text, so the selection itself stays collapsed
    // behind it, ready for the next piece.
    auto put = [&](const std::string& piece) {
        if (piece.empty()) return;
        const rtl::OUString text = ou(piece);
        t->insertString(R(cur()), text, false);
        if (!typing_.empty()) {
            Reference<XTextCursor> r = t->createTextCursorByRange(R(cur()));
            // goLeft takes a 16-bit count, so the length is capped at 32767 before the cast;
            // without the cap a longer length would wrap round.
            r->goLeft(sal_Int16(std::min<sal_Int32>(text.getLength(), 32767)), true);
            Reference<css::beans::XPropertySet> p(r, UNO_QUERY_THROW);
            for (auto& [k, v] : typing_) p->setPropertyValue(ou(k), v);
        }
    };
    // Runs one step past the last character, so the end of the text closes the last piece like a
    // line end does. For "a\r\nb" the piece "a" is put at index 1, one paragraph break follows,
    // and "b" is put at index 4, the size.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '\n' || s[i] == '\r' || s[i] == '\v') {
            put(s.substr(from, i - from));
            if (i < s.size()) {
                // A carriage return and line feed pair is one break: the index moves on to the
                // line feed, so neither a second break nor an empty piece follows. A vertical tab
                // gives a break within the paragraph instead of a new paragraph.
                if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
                t->insertControlCharacter(R(cur()),
                                          s[i] == '\v' ? css::text::ControlCharacter::LINE_BREAK
                                                       : css::text::ControlCharacter::PARAGRAPH_BREAK,
                                          false);
            }
            from = i + 1;
        }
    }
}

// Moves or extends the selection step by step and answers how many steps were made, which is fewer
// than asked when the text ends. The arguments of member seg are unit, count and extend. Unit 2
// moves left or right by words; other units there move by characters, and up and down the unit has
// no effect.
std::optional<std::string> Writer::move(const std::string& verb, const Call& c, std::size_t seg) {
    Reference<XTextCursor> cu = cur();
    const int unit = int(c.arg(seg, 0).asNumber(verb == "moveup" || verb == "movedown" ? 5 : 1));
    const int count = int(c.arg(seg, 1).asNumber(1));
    const bool extend = c.arg(seg, 2).asNumber(0) != 0;
    int moved = 0;
    // Both queries may come back empty, as not every text cursor knows paragraphs or words.
    // Without words the move falls back to characters; without paragraphs, up and down report no
    // move.
    Reference<css::text::XParagraphCursor> para(cu, UNO_QUERY);
    Reference<css::text::XWordCursor> word(cu, UNO_QUERY);
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        if (verb == "moveleft")
            ok = unit == 2 && word.is() ? word->gotoPreviousWord(extend) : cu->goLeft(1, extend);
        else if (verb == "moveright")
            ok = unit == 2 && word.is() ? word->gotoNextWord(extend) : cu->goRight(1, extend);
        // Lines are taken as paragraphs: the document has no layout here.
        else if (verb == "moveup")
            ok = para.is() && para->gotoPreviousParagraph(extend);
        else if (verb == "movedown")
            ok = para.is() && (para->gotoNextParagraph(extend) || (para->gotoEndOfParagraph(extend), false));
        // The first step that fails ends the loop, so a large count costs no more than the text
        // has room for. Down in the last paragraph goes to its end but counts as no step, through
        // the comma expression that yields false: three down from the last but one paragraph
        // answers 1. A count of 0 or less answers 0.
        if (!ok) break;
        ++moved;
    }
    return std::to_string(moved);
}

// Replaces the selected paragraphs with a table. The text is read into rows in memory first, then
// deleted, and the table is put in its place and filled. A format above 0 picks one of the suite's
// table formats by position.
void Writer::toTable(int format) {
    Reference<XTextCursor> cu = cur();
    Reference<XText> t = cu->getText();
    // The paragraphs the selection touches, one row each, cells split at tabs.
    Reference<css::text::XTextRangeCompare> cmp(t, UNO_QUERY_THROW);
    // Two separate cursors for the ends let each be widened to whole paragraphs without disturbing
    // the selection.
    Reference<XTextCursor> first = t->createTextCursorByRange(cu->getStart());
    Reference<XTextCursor> last = t->createTextCursorByRange(cu->getEnd());
    Reference<css::text::XParagraphCursor>(first, UNO_QUERY_THROW)->gotoStartOfParagraph(false);
    Reference<css::text::XParagraphCursor> lastPara(last, UNO_QUERY_THROW);
    // A selection that ends right at the start of a paragraph doesn't include it, so the end steps
    // back to the paragraph before. This is what selecting whole lines gives, and without the step
    // the table would take in one more paragraph. When both ends are the same place the step is
    // left out, or the end would land before the start.
    if (lastPara->isStartOfParagraph() && cmp->compareRegionStarts(R(first), R(last)) != 0) {
        lastPara->gotoPreviousParagraph(false);
        lastPara->gotoEndOfParagraph(false);
    } else {
        lastPara->gotoEndOfParagraph(false);
    }
    Reference<XTextCursor> all = t->createTextCursorByRange(R(first));
    all->gotoRange(R(last), true);
    std::vector<std::vector<std::string>> rows;
    std::string s = str(all->getString());
    std::size_t from = 0;
    // The extra turn at the end closes the last row, and the inner loop does the same for the last
    // cell. "a\tb\nc" gives the rows {a, b} and {c}; an empty paragraph gives a row with one empty
    // cell.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '\n') {
            std::vector<std::string> cells;
            const std::string line = s.substr(from, i - from);
            std::size_t f = 0;
            for (std::size_t j = 0; j <= line.size(); ++j)
                if (j == line.size() || line[j] == '\t') {
                    cells.push_back(line.substr(f, j - f));
                    f = j + 1;
                }
            rows.push_back(cells);
            from = i + 1;
        }
    }
    // The table is as wide as its longest row: rows of 2 and 1 cells make 2 columns, and the short
    // row keeps an empty cell at its end. There is at least one column.
    std::size_t cols = 1;
    for (auto& r : rows) cols = std::max(cols, r.size());
    // The text goes only now that rows holds a copy of it. The cursor stays where the text was and
    // marks the place for the table.
    all->setString(rtl::OUString());
    Reference<css::lang::XMultiServiceFactory> f(d().doc, UNO_QUERY_THROW);
    Reference<css::text::XTextTable> table(f->createInstance(ou("com.sun.star.text.TextTable")), UNO_QUERY_THROW);
    // The size has to be given before the table is inserted; a text table can't be initialized
    // once it is in a document.
    table->initialize(sal_Int32(rows.size()), sal_Int32(cols));
    t->insertTextContent(R(all), Reference<css::text::XTextContent>(table, UNO_QUERY_THROW), true);
    Reference<css::table::XCellRange> cells(table, UNO_QUERY_THROW);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t k = 0; k < rows[r].size(); ++k) {
            // getCellByPosition takes the column first and the row second, the reverse of the
            // order in rows.
            Reference<XText> cell(cells->getCellByPosition(sal_Int32(k), sal_Int32(r)), UNO_QUERY_THROW);
            cell->setString(ou(rows[r][k]));
        }
    if (format > 0) {
        Reference<css::container::XNameAccess> formats(
            Reference<css::lang::XMultiServiceFactory>(ctx_->getServiceManager(), UNO_QUERY_THROW)
                ->createInstance(ou("com.sun.star.sheet.TableAutoFormats")),
            UNO_QUERY);
        if (formats.is() && formats->getElementNames().getLength() > 0) {
            const auto names = formats->getElementNames();
            // Formats count from 1 here and from 0 in the suite's list. With 10 formats, 1 takes
            // entry 0 and 40 is held to entry 9, so a number the suite lacks still gives a format.
            const int i = std::clamp(format - 1, 0, int(names.getLength()) - 1);
            Reference<css::table::XAutoFormattable>(table, UNO_QUERY_THROW)->autoFormat(names[i]);
        }
    }
    // The selection goes on after the table.
    d().cur = t->createTextCursorByRange(R(all));
    // In the main text the new cursor is the main selection as well; in a header or footer body
    // keeps its place.
    if (d().view == 0) d().body = d().cur;
}

// Searches on from the selection with the given settings and selects what it finds. When nothing
// is found the selection stays as it was and the answer is false.
bool Writer::findNext(const Find& f) {
    Reference<css::util::XSearchable> s(d().doc, UNO_QUERY_THROW);
    Reference<css::util::XSearchDescriptor> desc = s->createSearchDescriptor();
    desc->setSearchString(ou(f.text));
    setProp(desc, "SearchCaseSensitive", f.matchCase);
    setProp(desc, "SearchWords", f.wholeWord);
    setProp(desc, "SearchRegularExpression", f.wildcards);
    setProp(desc, "SearchBackwards", !f.forward);
    // Forward starts at the selection's end and backward at its start. The last match is itself
    // the selection, so starting at the other end would find it again and a loop over Execute
    // would not advance.
    Reference<css::uno::XInterface> found = s->findNext(f.forward ? cur()->getEnd() : cur()->getStart(), desc);
    // Wrapping starts the search over with the same descriptor, direction included. With one match
    // in the document and wrap on, each call finds that match again.
    if (!found.is() && f.wrap) found = s->findFirst(desc);
    Reference<XTextRange> r(found, UNO_QUERY);
    if (!r.is()) return false;
    // The cursor is made by the text that holds the match, which need not be the main text: a
    // match in a table cell belongs to the cell's text.
    Reference<XTextCursor> sel = r->getText()->createTextCursorByRange(r);
    d().cur = sel;
    if (d().view == 0) d().body = sel;
    return true;
}

// Content.Find.Execute(find, case, word, wildcards, sounds, forms, forward,
// wrap, format, replacement, replace): 2 replaces every one, 1 the first.
std::optional<std::string> Writer::contentFind(Call& c) {
    // The arguments are those of the last member, Execute, whose place depends on the path;
    // counting from the end serves both Content.Find and Range.Find.
    const std::size_t seg = c.m.size() - 1;
    const std::string what = c.arg(seg, 0).asText();
    const bool matchCase = c.arg(seg, 1).asNumber() != 0, word = c.arg(seg, 2).asNumber() != 0,
               wild = c.arg(seg, 3).asNumber() != 0;
    const int replace = int(c.arg(seg, 10).asNumber(0));
    // Without a replacement mode the call just tells whether the text is there. Unlike findNext it
    // doesn't move the selection, and the settings in find_ are neither used nor changed by any
    // branch here.
    if (replace == 0) {
        Reference<css::util::XSearchable> s(d().doc, UNO_QUERY_THROW);
        Reference<css::util::XSearchDescriptor> desc = s->createSearchDescriptor();
        desc->setSearchString(ou(what));
        setProp(desc, "SearchCaseSensitive", matchCase);
        setProp(desc, "SearchWords", word);
        return flagText(s->findFirst(desc).is());
    }
    Reference<css::util::XReplaceable> r(d().doc, UNO_QUERY_THROW);
    Reference<css::util::XReplaceDescriptor> desc = r->createReplaceDescriptor();
    desc->setSearchString(ou(what));
    desc->setReplaceString(ou(c.arg(seg, 9).asText()));
    setProp(desc, "SearchCaseSensitive", matchCase);
    setProp(desc, "SearchWords", word);
    setProp(desc, "SearchRegularExpression", wild);
    if (replace == 1) {
        Reference<css::util::XSearchable> s(d().doc, UNO_QUERY_THROW);
        // The first match from the start of the document, found with the replace descriptor, which
        // is a search descriptor too. The replacement is written over it as plain text.
        Reference<XTextRange> found(s->findFirst(Reference<css::util::XSearchDescriptor>(desc.get())), UNO_QUERY);
        if (!found.is()) return flagText(false);
        found->setString(ou(c.arg(seg, 9).asText()));
        return flagText(true);
    }
    // Success means at least one replacement: replaceAll returns how many it made, and 0 of them
    // answers "0".
    return flagText(r->replaceAll(Reference<css::util::XSearchDescriptor>(desc.get())) > 0);
}

// Inserts a picture at the selection as a character of the text, so it moves with the line. A file
// that can't be read throws before anything is inserted.
void Writer::addPicture(const std::string& file) {
    Reference<css::graphic::XGraphicProvider> gp = css::graphic::GraphicProvider::create(ctx_);
    const auto media = props({pv("URL", Any(ou(fileUrl(file))))});
    Reference<css::graphic::XGraphic> g = gp->queryGraphic(media);
    if (!g.is()) throw css::uno::Exception(ou("la imagen no se pudo leer"), nullptr);
    css::awt::Size size;
    Reference<css::beans::XPropertySet> gprops(g, UNO_QUERY);
    if (gprops.is()) {
        gprops->getPropertyValue(ou("Size100thMM")) >>= size;
        // Some images state no physical size, so it is worked out from their pixels at 96 to the
        // inch, in hundredths of a millimetre: 96 pixels give 2540, which is 25.4 mm. The pixels
        // are multiplied before dividing, since 2540 / 96 alone would be cut to 26.
        if (size.Width == 0 || size.Height == 0) {
            css::awt::Size px;
            gprops->getPropertyValue(ou("SizePixel")) >>= px;
            size.Width = sal_Int32(px.Width * 2540 / 96);
            size.Height = sal_Int32(px.Height * 2540 / 96);
        }
    }
    Reference<css::lang::XMultiServiceFactory> f(d().doc, UNO_QUERY_THROW);
    Reference<css::text::XTextContent> obj(f->createInstance(ou("com.sun.star.text.TextGraphicObject")),
                                           UNO_QUERY_THROW);
    setProp(obj, "Graphic", g);
    setProp(obj, "AnchorType", css::text::TextContentAnchorType_AS_CHARACTER);
    // A size still at zero is left out, so the suite decides instead of being told to draw a
    // picture with no extent.
    if (size.Width > 0 && size.Height > 0) setProp(obj, "Size", size);
    cur()->getText()->insertTextContent(R(cur()), obj, false);
}

namespace {
// A letter of a word: Spanish punctuation (¿ ¡ « » and the typographic
// quotes and dashes) is no part of one.
bool wordLetter(sal_Unicode ch) {
    // Below 0x80 the letters are A to Z in both cases, so a digit or an apostrophe ends a word.
    // From 0x80 up the test goes by ranges: ñ (0xF1) is a letter, ¿ (0xBF) falls below 0xC0, the
    // signs × and ÷ are named one by one, and 0x2000 to 0x206F holds the typographic dashes and
    // quotes.
    if (ch < 0x80) return std::isalpha(ch) != 0;
    if (ch < 0xC0 || ch == 0xD7 || ch == 0xF7) return false;
    return ch < 0x2000 || ch > 0x206F;
}
}  // namespace

// Counts the misspelt words of the main text with the Spanish dictionary and leaves the count in
// state_ for spellingErrors. The document is not changed and no dialog opens. A word misspelt
// three times counts three times.
std::optional<std::string> Writer::spelling() {
    Reference<css::linguistic2::XLinguServiceManager2> lsm = css::linguistic2::LinguServiceManager::create(ctx_);
    Reference<css::linguistic2::XSpellChecker> sp = lsm->getSpellChecker();
    css::lang::Locale es;
    es.Language = ou("es");
    es.Country = ou("ES");
    // Checked before the words: without a dictionary for the language there is nothing to judge
    // them by, and a count of zero would read as a text with no mistakes.
    if (!sp.is() || !sp->hasLocale(es))
        throw css::uno::Exception(
            ou("el programa de oficina no tiene diccionario de español (se instala con el paquete hunspell-es)"),
            nullptr);
    const rtl::OUString all = text()->getText()->getString();
    int wrong = 0;
    sal_Int32 start = -1;
    // Closes the word that began at start, if there is one, and goes back to waiting for the next.
    // A start of -1 means between words, so several separators in a row do nothing. In "Hola,
    // mundo" the comma at 4 checks the characters 0 to 3 and the blank at 5 checks nothing.
    auto check = [&](sal_Int32 end) {
        if (start >= 0 && !sp->isValid(all.copy(start, end - start), es, Sequence<css::beans::PropertyValue>()))
            ++wrong;
        start = -1;
    };
    for (sal_Int32 i = 0; i < all.getLength(); ++i) {
        if (!wordLetter(all[i]))
            check(i);
        else if (start < 0)
            start = i;
    }
    // A text that ends in a letter has no separator after its last word, so that word is closed
    // here.
    check(all.getLength());
    state_["spellingerrors"] = std::to_string(wrong);
    return std::string();
}

// A cursor over the characters from start up to end of the main text, whatever part is on view.
// The pair 0, 0 stands for the whole text. An end below start gives a collapsed cursor at start.
Reference<XTextCursor> Writer::rangeOf(sal_Int32 start, sal_Int32 end) {
    Reference<XText> t = text()->getText();
    Reference<XTextCursor> r = t->createTextCursorByRange(t->getStart());
    if (start == 0 && end == 0) {
        r->gotoEnd(true);
        return r;
    }
    // goRight takes a 16-bit count, so long ways are gone in steps of at most 32767: a start of
    // 40000 is reached with 32767 and then 7233. This loop moves without selecting and the next
    // one extends the selection.
    for (sal_Int32 i = 0; i < start; i += 32767) r->goRight(sal_Int16(std::min<sal_Int32>(32767, start - i)), false);
    for (sal_Int32 i = start; i < end; i += 32767) r->goRight(sal_Int16(std::min<sal_Int32>(32767, end - i)), true);
    return r;
}

// The first argument of the member at seg as text, which for most handlers is the file or the text
// they work on.
static std::string text0(const Call& c, std::size_t seg) { return c.arg(seg, 0).asText(); }

// ---- documents ----

std::optional<std::string> Writer::addDocument(Call& c) {
    // With a template named, the new document is made from it and the template file stays
    // untouched; without one, the factory URL gives an empty text document.
    const std::string tpl = text0(c, 1);
    if (!tpl.empty())
        newDocument(fileUrl(tpl), true);
    else
        newDocument("private:factory/swriter", false);
    return std::string();
}

std::optional<std::string> Writer::openDocument(Call& c) {
    newDocument(fileUrl(text0(c, 1)), false, c.arg(1, 2).asNumber() != 0, c.arg(1, 4).asText());
    return std::string();
}

std::optional<std::string> Writer::documentCount(Call&) { return std::to_string(docs_.size()); }

// The last part of the document's URL. A document that was never saved has no URL and answers a
// fixed name, the same for each of them.
std::optional<std::string> Writer::documentName(Call&) {
    const std::string url = str(Reference<css::frame::XModel>(d().doc, UNO_QUERY_THROW)->getURL());
    return url.empty() ? std::string("Documento1") : std::filesystem::path(url).filename().string();
}

std::optional<std::string> Writer::activateDocument(Call& c) {
    // Documents count from 1 for the caller and from 0 in docs_. A number outside the list answers
    // nullopt and leaves the active document as it is.
    const int i = int(c.arg(0, 0).asNumber()) - 1;
    if (i < 0 || i >= int(docs_.size())) return std::nullopt;
    // Active means last in docs_, so the two entries change places. With A, B and C open,
    // activating 1 leaves C, B, A.
    std::swap(docs_[i], docs_.back());
    Call front;
    activate(front);
    return std::string();
}

std::optional<std::string> Writer::closeDocuments(Call& c) {
    const bool save = c.arg(1, 0).asNumber() != 0;
    // Documents.Close goes through the whole list, the other paths close the active document
    // alone. The count is taken before the loop because docs_ shrinks in it.
    const std::size_t n = c.m[0].lower == "documents" ? docs_.size() : 1;
    for (std::size_t i = 0; i < n; ++i) {
        if (save) {
            Reference<css::frame::XStorable> s(d().doc, UNO_QUERY_THROW);
            // A document with no file yet is closed unsaved even when saving was asked: there is
            // no name to save it under and nobody to ask for one.
            if (s->hasLocation()) s->store();
        }
        close(d().doc);
        // The entry goes after the close, and the document before it in the list becomes the
        // active one for d() in the next turn.
        docs_.pop_back();
    }
    return std::string();
}

std::optional<std::string> Writer::save(Call&) {
    Reference<css::frame::XStorable> s(d().doc, UNO_QUERY_THROW);
    // With no file behind the document, store would throw; the call is left unanswered instead.
    if (!s->hasLocation()) return std::nullopt;
    s->store();
    return std::string();
}

std::optional<std::string> Writer::saveAs(Call& c) {
    std::string file = text0(c, 1);
    // The extension, in lower case, chooses the export filter, so "CARTA.DOCX" and "carta.docx"
    // are written alike.
    std::string ext = std::filesystem::path(file).extension().string();
    for (char& ch : ext) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    const int format = int(c.arg(1, 1).asNumber(0));
    // The format number counts only when the name has no extension. "carta" with 17 becomes
    // "carta.pdf" and goes through the PDF filter, while "carta.rtf" with 17 stays RTF. A number
    // not listed gives .odt.
    if (ext.empty()) {
        ext = format == 17                   ? ".pdf"
              : format == 16 || format == 12 ? ".docx"
              : format == 6                  ? ".rtf"
              : format == 2                  ? ".txt"
                                             : ".odt";
        file += ext;
    }
    // An extension not in the list is written in the suite's own text format under the name given.
    const char* filter = ext == ".docx"                    ? "MS Word 2007 XML"
                         : ext == ".doc"                   ? "MS Word 97"
                         : ext == ".pdf"                   ? "writer_pdf_Export"
                         : ext == ".rtf"                   ? "Rich Text Format"
                         : ext == ".txt"                   ? "Text"
                         : ext == ".html" || ext == ".htm" ? "HTML (StarWriter)"
                                                           : "writer8";
    store(d().doc, file, filter);
    return std::string();
}

std::optional<std::string> Writer::printOut(Call& c) {
    // PrintOut(background, append, range, file, from, to, item, copies, pages, type, toFile, collate)
    std::vector<css::beans::PropertyValue> p{pv("CopyCount", Any(sal_Int16(std::max(1, int(c.arg(1, 7).asNumber(1)))))),
                                             pv("Wait", Any(c.arg(1, 0).asNumber() == 0))};
    // The page list goes in only when there is one; without it the whole document is printed. In
    // the same way a file name is passed only when printing to a file is asked and the name is
    // there.
    if (!c.arg(1, 8).asText().empty()) p.push_back(pv("Pages", Any(ou(c.arg(1, 8).asText()))));
    if (c.arg(1, 10).asNumber() != 0 && !c.arg(1, 3).asText().empty())
        p.push_back(pv("FileName", Any(ou(fileUrl(c.arg(1, 3).asText())))));
    // Collating is on when the argument is missing, and only an explicit 0 turns it off.
    p.push_back(pv("Collate", Any(c.arg(1, 11).asNumber(1) != 0)));
    Reference<css::view::XPrintable>(d().doc, UNO_QUERY_THROW)
        ->print(Sequence<css::beans::PropertyValue>(p.data(), sal_Int32(p.size())));
    return std::string();
}

std::optional<std::string> Writer::pageSetup(Call& c) {
    // The third member names the setting. The page style comes from the main text's cursor, so it
    // is the page the main selection is on that changes, and with it the other pages of that
    // style.
    return pageStyle(c, pageStyleObject(), c.m[2].lower, true, state_);
}

std::optional<std::string> Writer::seekView(Call& c) {
    // Reading gives the number of the part on view: 0, 9 or 10. Setting any other number goes back
    // to the main text.
    if (!c.set()) return std::to_string(d().view);
    const int view = int(numberOf(c.value));
    setView(view == 9 || view == 10 ? view : 0);
    return std::string();
}

std::optional<std::string> Writer::viewType(Call& c) {
    // The view type is kept just to be read back; nothing in the document changes with it. Before
    // it is set, the answer is 3.
    if (c.set()) state_["viewtype"] = c.value;
    return c.set() ? std::string() : (state_.count("viewtype") ? state_["viewtype"] : std::string("3"));
}

// ---- the selection ----

std::optional<std::string> Writer::typeText(Call& c) {
    type(text0(c, 1));
    return std::string();
}

std::optional<std::string> Writer::typeParagraph(Call&) {
    type("\n");
    return std::string();
}

std::optional<std::string> Writer::selectionText(Call& c) {
    if (!c.set()) return str(cur()->getString());
    // Replaces the selected text directly and not through type, so the pending format is not
    // applied to it.
    cur()->setString(ou(c.value));
    return std::string();
}

std::optional<std::string> Writer::fontName(Call& c) {
    if (!c.set()) return anyText(fontValue("CharFontName"));
    applyFont("CharFontName", Any(ou(c.value)));
    return std::string();
}

std::optional<std::string> Writer::fontSize(Call& c) {
    if (!c.set()) return anyText(fontValue("CharHeight"));
    // The cast matters: CharHeight is a float property, and the Any has to carry that type.
    applyFont("CharHeight", Any(float(numberOf(c.value))));
    return std::string();
}

std::optional<std::string> Writer::fontBold(Call& c) {
    float now = 0;
    // Read through fontValue, so a toggle at a bare cursor sees the pending weight: toggled twice
    // with nothing typed, normal goes to bold and back to normal. Any weight above normal counts
    // as bold.
    fontValue("CharWeight") >>= now;
    if (!c.set()) return flagText(now > css::awt::FontWeight::NORMAL);
    // 9999998 toggles, as the word processor's own switch does.
    const bool on = numberOf(c.value) == 9999998 ? now <= css::awt::FontWeight::NORMAL : isOn(c.value);
    applyFont("CharWeight", Any(on ? css::awt::FontWeight::BOLD : css::awt::FontWeight::NORMAL));
    return std::string();
}

std::optional<std::string> Writer::fontItalic(Call& c) {
    css::awt::FontSlant now = css::awt::FontSlant_NONE;
    fontValue("CharPosture") >>= now;
    if (!c.set()) return flagText(now != css::awt::FontSlant_NONE);
    // Switched by the same number as bold. An oblique slant counts as on too, so toggling it gives
    // upright text.
    const bool on = numberOf(c.value) == 9999998 ? now == css::awt::FontSlant_NONE : isOn(c.value);
    applyFont("CharPosture", Any(on ? css::awt::FontSlant_ITALIC : css::awt::FontSlant_NONE));
    return std::string();
}

std::optional<std::string> Writer::fontUnderline(Call& c) {
    sal_Int16 now = 0;
    fontValue("CharUnderline") >>= now;
    // The suite's many underlines are told apart as none, double and the rest: 0, 3 and 1. Setting
    // goes the same way, so any number but 0 and 3 gives a single line.
    if (!c.set()) return std::to_string(now == 0 ? 0 : now == css::awt::FontUnderline::DOUBLE ? 3 : 1);
    const int u = int(numberOf(c.value));
    applyFont("CharUnderline", Any(sal_Int16(u == 0   ? css::awt::FontUnderline::NONE
                                             : u == 3 ? css::awt::FontUnderline::DOUBLE
                                                      : css::awt::FontUnderline::SINGLE)));
    return std::string();
}

std::optional<std::string> Writer::fontColorIndex(Call& c) {
    sal_Int32 rgb = 0;
    fontValue("CharColor") >>= rgb;
    // A negative colour is the automatic one and answers 0, as does a colour outside the sixteen.
    // Setting 0 makes the text automatic again, since wordColour has no entry for it.
    if (!c.set()) return std::to_string(rgb < 0 ? 0 : wordIndex(rgb));
    applyFont("CharColor", Any(sal_Int32(wordColour(int(numberOf(c.value))))));
    return std::string();
}

std::optional<std::string> Writer::fontColor(Call& c) {
    sal_Int32 rgb = 0;
    fontValue("CharColor") >>= rgb;
    if (!c.set()) return numberText(fromBgr(rgb));
    applyFont("CharColor", Any(fromBgr(sal_Int32(numberOf(c.value)))));
    return std::string();
}

std::optional<std::string> Writer::alignment(Call& c) {
    // 0 left, 1 centre, 2 right, 3 justified; the suite's own order differs.
    static const sal_Int16 to[4] = {0, 3, 1, 2};
    // Looks the suite's value up in the table to get its position: 3, centre in the suite, is
    // found at 1. A value the table lacks, such as stretched, answers 0.
    if (!c.set()) {
        sal_Int16 a = 0;
        getProp(cur(), "ParaAdjust") >>= a;
        for (int i = 0; i < 4; ++i)
            if (to[i] == a) return std::to_string(i);
        return std::string("0");
    }
    const int a = int(numberOf(c.value));
    // Converts by position, so 3, justified, stores 2. A number outside 0..3 is taken as left
    // instead of reading past the table. The property belongs to the paragraph, so it changes the
    // whole paragraphs the selection touches.
    setProp(cur(), "ParaAdjust", to[a >= 0 && a < 4 ? a : 0]);
    return std::string();
}

// One handler for both keys, told apart by the member's name. Unit 6 goes to the end or start of
// the text the cursor is in, which in a header view is the header; any other unit stays within the
// paragraph.
std::optional<std::string> Writer::homeOrEnd(Call& c) {
    const bool home = c.m[1].lower == "homekey";
    const bool extend = c.arg(1, 1).asNumber() != 0;
    const int unit = int(c.arg(1, 0).asNumber(5));
    if (unit == 6) {
        if (home)
            cur()->gotoStart(extend);
        else
            cur()->gotoEnd(extend);
    } else {
        Reference<css::text::XParagraphCursor> p(cur(), UNO_QUERY_THROW);
        if (home)
            p->gotoStartOfParagraph(extend);
        else
            p->gotoEndOfParagraph(extend);
    }
    return std::string("1");
}

std::optional<std::string> Writer::moveSelection(Call& c) { return move(c.m[1].lower, c, 1); }

std::optional<std::string> Writer::convertToTable(Call& c) {
    toTable(int(c.arg(1, 4).asNumber(0)));
    return std::string();
}

std::optional<std::string> Writer::autoFit(Call&) {
    // The suite's tables already take the width of the text.
    return std::string();
}

std::optional<std::string> Writer::insertBreak(Call&) {
    // The paragraph break has to come first: a page break is a property of a paragraph, and set on
    // the current one it would push the text before the cursor to the next page as well.
    type("\n");
    setProp(cur(), "BreakType", css::style::BreakType_PAGE_BEFORE);
    return std::string();
}

std::optional<std::string> Writer::insertPicture(Call& c) {
    addPicture(text0(c, 2));
    return std::string();
}

// ---- find ----

std::optional<std::string> Writer::findKept(Call&) {
    // Sounds-like and word forms have no counterpart in the suite's search.
    return std::string();
}

std::optional<std::string> Writer::findExecute(Call& c) {
    // A text given here replaces the kept one, so later calls with no text repeat the search.
    // Since a match becomes the selection, each repeat goes on from the last match.
    if (!c.arg(2, 0).empty()) find_.text = c.arg(2, 0).asText();
    return flagText(findNext(find_));
}

std::optional<std::string> Writer::findText(Call& c) {
    if (!c.set()) return find_.text;
    find_.text = c.value;
    return std::string();
}

std::optional<std::string> Writer::findWrap(Call& c) {
    if (!c.set()) return flagText(find_.wrap);
    // Any number but 0 wraps, and reading answers just on or off.
    find_.wrap = numberOf(c.value) != 0;
    return std::string();
}

std::optional<std::string> Writer::findFlag(Call& c) {
    const std::string& what = c.m[2].lower;
    // Picks the field itself by reference, so the same lines read and set it. The last branch
    // stands for the wildcards, as the table sends four names here and the other three are tested
    // before it.
    bool& flag = what == "forward"          ? find_.forward
                 : what == "matchcase"      ? find_.matchCase
                 : what == "matchwholeword" ? find_.wholeWord
                                            : find_.wildcards;
    if (!c.set()) return flagText(flag);
    flag = isOn(c.value);
    return std::string();
}

std::optional<std::string> Writer::goToBookmark(Call& c) {
    // Only the name, the fourth argument, is looked at. Without a name, or with one the document
    // doesn't have, the call answers nullopt and the selection stays.
    const std::string name = c.arg(1, 3).asText();
    Reference<css::text::XBookmarksSupplier> bs(d().doc, UNO_QUERY_THROW);
    Reference<css::container::XNameAccess> marks = bs->getBookmarks();
    if (name.empty() || !marks->hasByName(ou(name))) return std::nullopt;
    Reference<css::text::XTextContent> mark(marks->getByName(ou(name)), UNO_QUERY_THROW);
    Reference<XTextRange> anchor = mark->getAnchor();
    // The cursor is made by the text the bookmark is in, since a text makes cursors only for
    // ranges of its own. A bookmark that spans text selects that text.
    d().cur = anchor->getText()->createTextCursorByRange(anchor);
    if (d().view == 0) d().body = d().cur;
    return std::string("-1");
}

// ---- ranges ----

std::optional<std::string> Writer::selectionRange(Call&) {
    // Hands out a new cursor over the same place. Were cur itself given away, the range a macro
    // holds would move with each later move of the selection.
    return handle(cur()->getText()->createTextCursorByRange(R(cur())));
}

std::optional<std::string> Writer::documentRange(Call& c) {
    return handle(rangeOf(sal_Int32(c.arg(1, 0).asNumber()), sal_Int32(c.arg(1, 1).asNumber())));
}

std::optional<std::string> Writer::handleText(Call& c) {
    // The first member is the name of a handle given out by selectionRange or documentRange. A
    // name that leads to no text range answers nullopt.
    Reference<XTextRange> r(handleObject(c.m[0].lower), UNO_QUERY);
    if (!r.is()) return std::nullopt;
    if (!c.set()) return str(r->getString());
    r->setString(ou(c.value));
    return std::string();
}

std::optional<std::string> Writer::handleSelect(Call& c) {
    Reference<XTextRange> r(handleObject(c.m[0].lower), UNO_QUERY);
    if (!r.is()) return std::nullopt;
    // Selects through a cursor of its own, so moving the selection afterwards leaves the range
    // behind the handle where it was.
    d().cur = r->getText()->createTextCursorByRange(r);
    if (d().view == 0) d().body = d().cur;
    return std::string("-1");
}

std::optional<std::string> Writer::contentText(Call&) { return str(text()->getText()->getString()); }

// ---- mail merge ----

std::optional<std::string> Writer::addField(Call& c) {
    // A merge field (59) in place of the range it is given.
    Reference<XTextRange> r(handleObject(c.arg(2, 0).text.empty() ? c.arg(2, 0).asText() : c.arg(2, 0).text),
                            UNO_QUERY);
    // Checked before any service is made, so a call without a usable range leaves the document
    // unchanged.
    if (!r.is()) return std::nullopt;
    Reference<css::lang::XMultiServiceFactory> f(d().doc, UNO_QUERY_THROW);
    const std::string source = state_.count("mergesource") ? state_["mergesource"] : std::string("Clinora");
    // A database field takes its source, table and column from a master object, so the master is
    // filled in first and the field attached to it before it goes into the text.
    Reference<css::beans::XPropertySet> master(f->createInstance(ou("com.sun.star.text.fieldmaster.Database")),
                                               UNO_QUERY_THROW);
    // The name under which registerSource made the source known, because executeMerge reads the
    // records under that same name. Before a source is opened a stand-by name is used so that the
    // field can still be made.
    master->setPropertyValue(ou("DataBaseName"), Any(ou(source_.empty() ? source : source_)));
    master->setPropertyValue(ou("DataTableName"), Any(ou(state_.count("mergetable") ? state_["mergetable"] : source)));
    master->setPropertyValue(ou("DataColumnName"), Any(ou(c.arg(2, 2).asText())));
    master->setPropertyValue(ou("DataCommandType"), Any(css::sdb::CommandType::TABLE));
    Reference<css::text::XDependentTextField> field(f->createInstance(ou("com.sun.star.text.textfield.Database")),
                                                    UNO_QUERY_THROW);
    field->attachTextFieldMaster(master);
    // What the field shows until the merge fills it: for the column Nombre, <Nombre>.
    setProp(field, "CurrentPresentation", ou("<" + c.arg(2, 2).asText() + ">"));
    // The range is emptied first and the field inserted at what is left of it, so the field takes
    // the place of the text.
    r->setString(rtl::OUString());
    r->getText()->insertTextContent(r, Reference<css::text::XTextContent>(field.get()), false);
    return std::string();
}

std::optional<std::string> Writer::openDataSource(Call& c) {
    const std::string file = text0(c, 2);
    state_["mergesource"] = file;
    // The file's name without its extension is the table wished for: "clientes.csv" asks for
    // "clientes". It must be set before registerSource, which looks for it among the tables and
    // then stores the one it settled on.
    state_["mergetable"] = std::filesystem::path(file).stem().string();
    registerSource(file);
    return std::string();
}

// The data source file as a source the suite's merge reads, registered
// under a name of our own for as long as the documents are open.
void Writer::registerSource(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Tested here because several kinds below connect to the folder and not to the file, so a
    // missing file would show up later as a missing table or, worse, as another table of that
    // folder.
    if (!fs::exists(file, ec)) throw css::uno::Exception(ou("no existe el archivo de datos «" + file + "»"), nullptr);
    std::string ext = fs::path(file).extension().string();
    for (char& ch : ext) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    Reference<css::sdb::XDatabaseContext> dbs = css::sdb::DatabaseContext::create(ctx_);
    Reference<css::uno::XInterface> source;
    // A database file already is a source and is fetched by its URL. The other kinds need a new
    // source made with a driver's URL.
    if (ext == ".odb") {
        source.set(dbs->getByName(ou(fileUrl(file))), UNO_QUERY_THROW);
    } else {
        source = dbs->createInstance();
        std::vector<css::beans::PropertyValue> info;
        std::string url;
        if (ext == ".csv" || ext == ".txt") {
            // The first line names the fields; they are apart by what it holds.
            std::string head;
            std::getline(std::ifstream(file), head);
            // A tab is taken first, then a semicolon, then a comma: "Nombre;Calle, número" is
            // split at the semicolon. The order lets a comma inside a field name do no harm.
            const char* sep = head.find('\t') != std::string::npos  ? "\t"
                              : head.find(';') != std::string::npos ? ";"
                                                                    : ",";
            // For text and dBase files the database is the folder and each file in it a table,
            // which is why the file's name serves as the table's. For spreadsheets the file is the
            // database and its sheets are the tables.
            url = "sdbc:flat:" + fileUrl(fs::path(file).parent_path().string());
            info = {pv("Extension", Any(ou(ext.substr(1)))), pv("HeaderLine", Any(true)),
                    pv("FieldDelimiter", Any(ou(sep))), pv("StringDelimiter", Any(ou("\""))),
                    pv("CharSet", Any(ou("UTF-8")))};
        } else if (ext == ".dbf") {
            url = "sdbc:dbase:" + fileUrl(fs::path(file).parent_path().string());
        } else if (ext == ".ods" || ext == ".xls" || ext == ".xlsx") {
            url = "sdbc:calc:" + fileUrl(file);
        } else {
            throw css::uno::Exception(
                ou("el programa de oficina no lee datos de «" + file + "» (use .csv, .txt, .dbf, .ods, .xlsx u .odb)"),
                nullptr);
        }
        setProp(source, "URL", ou(url));
        setProp(source, "Info", Sequence<css::beans::PropertyValue>(info.data(), sal_Int32(info.size())));
    }
    // The table: the one named as the file, else the first.
    Reference<css::sdbc::XDataSource> ds(source, UNO_QUERY_THROW);
    // Connecting shows whether the source can be read before anything is registered, and gives the
    // table names.
    Reference<css::sdbc::XConnection> conn = ds->getConnection(rtl::OUString(), rtl::OUString());
    Reference<css::container::XNameAccess> tables(
        Reference<css::sdbcx::XTablesSupplier>(conn, UNO_QUERY_THROW)->getTables(), UNO_QUERY_THROW);
    const auto names = tables->getElementNames();
    std::string table;
    // The first table is taken provisionally and a table with the wanted name replaces it. With
    // "clientes.ods" and the sheets Hoja1, clientes and Hoja3 the result is clientes; without that
    // sheet it is Hoja1.
    for (const auto& n : names)
        if (table.empty() || str(n) == state_["mergetable"]) table = str(n);
    conn->close();
    if (table.empty()) throw css::uno::Exception(ou("el archivo de datos «" + file + "» no tiene tablas"), nullptr);
    // The previous source goes only once the new one has proved readable with a table in it, so a
    // wrong file leaves the earlier registration working.
    dropSource();
    static int counter = 0;
    // The process number keeps two running programs apart in the suite's shared registry, and the
    // counter keeps the sources of one process apart.
    source_ = "Clinora-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    if (ext != ".odb") {
        // The suite registers only a source saved as a database file: ours, in a private folder.
        sourceDir_ = fs::temp_directory_path() / source_;
        // source_ and sourceDir_ are both set by now, so if a step from here on fails dropSource
        // still knows what to remove.
        fs::create_directories(sourceDir_);
        fs::permissions(sourceDir_, fs::perms::owner_all);
        Reference<css::sdb::XDocumentDataSource> doc(source, UNO_QUERY_THROW);
        Reference<css::frame::XStorable>(doc->getDatabaseDocument(), UNO_QUERY_THROW)
            ->storeAsURL(ou(fileUrl((sourceDir_ / "origen.odb").string())), Sequence<css::beans::PropertyValue>());
    }
    dbs->registerObject(ou(source_), source);
    state_["mergetable"] = table;
}

// Undoes what registerSource left outside the process: the registered name and the folder with the
// saved source. Registration comes last there, so the name may not exist yet and is looked for
// first.
void Writer::dropSource() {
    if (source_.empty()) return;
    try {
        Reference<css::sdb::XDatabaseContext> dbs = css::sdb::DatabaseContext::create(ctx_);
        // A UNO failure here is swallowed, because the destructor calls this too and an exception
        // leaving a destructor ends the program. The folder is then still removed.
        if (dbs->hasByName(ou(source_))) dbs->revokeObject(ou(source_));
    } catch (const css::uno::Exception&) {}
    source_.clear();
    std::error_code ec;
    // sourceDir_ is empty when the source was the user's own .odb file, which is left alone. The
    // error code form keeps a failed removal from throwing.
    if (!sourceDir_.empty()) std::filesystem::remove_all(sourceDir_, ec);
    sourceDir_.clear();
}

// The merge into a new document (Destination 0) or to the printer (1), as
// the suite's own mail merge does it, with no dialog.
std::optional<std::string> Writer::executeMerge(Call&) {
    namespace fs = std::filesystem;
    // source_ and not the kept file name is tested, since the merge works from the registration.
    if (source_.empty())
        throw css::uno::Exception(ou("el documento no tiene origen de datos (SetMergeSource)"), nullptr);
    // The settings are read under the keys mergeSetting stores them by, so these names have to
    // match what shapeOf makes of the path.
    const int destination = int(numberOf(state_["activedocument.mailmerge.destination"]));
    if (destination != 0 && destination != 1)
        throw css::uno::Exception(
            ou("el programa de oficina combina en un documento nuevo o en la impresora, no por correo ni por fax"),
            nullptr);
    // The main document as it is now, and the merged one, in a private folder.
    static int counter = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("clinora-combinacion-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_all);
    // Removes the folder on every way out, by return or exception. The main document's copy holds
    // the letter and the merged file the recipients' data, so neither stays on disk.
    struct Gone {
        fs::path dir;
        ~Gone() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } gone{dir};
    const fs::path main = dir / "principal.odt";
    // The merge reads its main document from a file. Writing a copy includes changes not yet
    // saved, without touching the user's own file.
    store(d().doc, main.string(), "writer8");

    Reference<css::lang::XMultiComponentFactory> smgr = ctx_->getServiceManager();
    Reference<css::uno::XInterface> merge = smgr->createInstanceWithContext(ou("com.sun.star.text.MailMerge"), ctx_);
    setProp(merge, "DataSourceName", ou(source_));
    setProp(merge, "Command", ou(state_["mergetable"]));
    setProp(merge, "CommandType", css::sdb::CommandType::TABLE);
    setProp(merge, "DocumentURL", ou(fileUrl(main.string())));
    // Records FirstRecord..LastRecord, counted from 1, as bookmarks of the rows read.
    const int first = int(numberOf(state_["activedocument.mailmerge.datasource.firstrecord"], 0));
    const int last = int(numberOf(state_["activedocument.mailmerge.datasource.lastrecord"], 0));
    Reference<css::lang::XComponent> rows;
    // Disposes the row set when the function is left, which frees its connection to the data. It
    // holds a reference to rows, so it sees the object assigned further down, and does nothing if
    // there was none.
    struct Closed {
        Reference<css::lang::XComponent>& rows;
        ~Closed() {
            if (rows.is()) rows->dispose();
        }
    } closed{rows};
    // Without a sensible range the selection is left out and the merge takes all the records.
    if (first > 0 && last >= first) {
        rows.set(smgr->createInstanceWithContext(ou("com.sun.star.sdb.RowSet"), ctx_), UNO_QUERY_THROW);
        setProp(rows, "DataSourceName", ou(source_));
        setProp(rows, "Command", ou(state_["mergetable"]));
        setProp(rows, "CommandType", css::sdb::CommandType::TABLE);
        Reference<css::sdbc::XRowSet>(rows, UNO_QUERY_THROW)->execute();
        Reference<css::sdbc::XResultSet> rs(rows, UNO_QUERY_THROW);
        Reference<css::sdbcx::XRowLocate> at(rows, UNO_QUERY_THROW);
        std::vector<Any> marks;
        // absolute returns false past the last row, which ends the loop. Records 3 to 5 of a
        // source with 4 rows give the bookmarks of 3 and 4; a range wholly past the end gives none
        // and is an error, so it doesn't turn into a merge of everything.
        for (int i = first; i <= last && rs->absolute(i); ++i) marks.push_back(at->getBookmark());
        if (marks.empty()) throw css::uno::Exception(ou("el origen de datos no tiene esos registros"), nullptr);
        // Bookmarks mean something only within the result set they came from, so the two are
        // handed over together.
        setProp(merge, "ResultSet", rs);
        setProp(merge, "Selection", Sequence<Any>(marks.data(), sal_Int32(marks.size())));
    }
    if (destination == 1) {
        setProp(merge, "OutputType", css::text::MailMergeType::PRINTER);
        // The printer needs no output file, and the active document stays the same.
        Reference<css::task::XJob>(merge, UNO_QUERY_THROW)->execute(Sequence<css::beans::NamedValue>());
        return std::string();
    }
    setProp(merge, "OutputType", css::text::MailMergeType::FILE);
    setProp(merge, "OutputURL", ou(fileUrl(dir.string())));
    // One file with all the letters, as the caller expects a single new document and not one per
    // record.
    setProp(merge, "SaveAsSingleFile", true);
    setProp(merge, "FileNamePrefix", ou("Cartas"));
    setProp(merge, "SaveFilter", ou("writer8"));
    Reference<css::task::XJob>(merge, UNO_QUERY_THROW)->execute(Sequence<css::beans::NamedValue>());
    // The merged letters become the active document, not yet saved anywhere.
    fs::path merged;
    // The suite makes up the rest of the name after the prefix, so the result is found by being
    // the .odt that is not the main document.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path() != main && e.path().extension() == ".odt") merged = e.path();
    if (merged.empty()) throw css::uno::Exception(ou("la combinación no dio ningún documento"), nullptr);
    // Opened as a template, the result is a new document without a file of its own. That makes it
    // the active one and lets the folder go when this function returns.
    newDocument(fileUrl(merged.string()), true);
    return std::string();
}

std::optional<std::string> Writer::mergeSourceName(Call&) { return state_["mergesource"]; }

// Takes the mail merge members that have no handler of their own and keeps their values as given.
// executeMerge later reads the destination and the first and last record from here; the others are
// just read back.
std::optional<std::string> Writer::mergeSetting(Call& c) {
    const std::string key = shapeOf(c.m);
    if (c.set()) state_[key] = c.value;
    return c.set() ? std::string() : state_[key];
}

// ---- the rest ----

std::optional<std::string> Writer::checkSpelling(Call&) { return spelling(); }

// The count of the last check, not of the text as it is now: after a correction the check has to
// run again.
std::optional<std::string> Writer::spellingErrors(Call&) { return state_["spellingerrors"]; }

// Answers off whatever is set, as no grammar is checked here.
std::optional<std::string> Writer::grammarWithSpelling(Call&) { return std::string("0"); }

std::optional<std::string> Writer::defaultFilePath(Call& c) {
    // One entry for each path number, with a prefix so that it can't meet the other keys of
    // state_. The value is kept to be read back and doesn't change where files are opened or
    // saved.
    const std::string key = "path" + c.arg(1, 0).asText();
    if (c.set()) state_[key] = c.value;
    return c.set() ? std::string() : state_[key];
}

std::optional<std::string> Writer::copyOrCut(Call& c) {
    // The text is taken before a cut empties the selection. With nothing selected the earlier copy
    // is replaced by an empty text.
    copied_ = str(cur()->getString());
    if (c.m[1].lower == "cut") cur()->setString(rtl::OUString());
    return std::string();
}

std::optional<std::string> Writer::paste(Call&) {
    // Through type, so the selection is replaced, line ends become paragraphs and the text takes
    // the pending format, not the one it was copied with.
    type(copied_);
    return std::string();
}

std::optional<std::string> Writer::runMacro(Call& c) {
    // The base's name is written out because this handler, having the same name, hides the base's
    // function of two arguments. A macro that didn't run leaves the call unanswered.
    if (!Evaluator::runMacro(d().doc, text0(c, 0))) return std::nullopt;
    return std::string();
}

std::optional<std::string> Writer::tableCount(Call&) {
    Reference<css::container::XIndexAccess> t(
        Reference<css::text::XTextTablesSupplier>(d().doc, UNO_QUERY_THROW)->getTextTables(), UNO_QUERY_THROW);
    return std::to_string(t->getCount());
}

// What is answered with no document open.
const Route<Writer::Handler> Writer::kFiles[] = {
    {"documents.add", &Writer::addDocument},
    {"documents.open", &Writer::openDocument},
    {"documents.count", &Writer::documentCount},
};

// What needs a document, in the order tried.
const Route<Writer::Handler> Writer::kDocument[] = {
    {"documents.items.name", &Writer::documentName},
    {"documents.item.name", &Writer::documentName},
    {"activedocument.name", &Writer::documentName},
    {"documents.activate", &Writer::activateDocument},
    {"documents.close", &Writer::closeDocuments},
    {"document.close", &Writer::closeDocuments},
    {"activedocument.close", &Writer::closeDocuments},
    {"activedocument.save", &Writer::save},
    {"activedocument.saveas", &Writer::saveAs},
    {"activedocument.saveas2", &Writer::saveAs},
    {"activedocument.printout", &Writer::printOut},
    {"activedocument.pagesetup.*", &Writer::pageSetup},
    {"activewindow.activepane.view.seekview", &Writer::seekView},
    {"activewindow.view.seekview", &Writer::seekView},
    {"activewindow.activepane.view.type", &Writer::viewType},
    {"activewindow.view.type", &Writer::viewType},
    {"selection.typetext", &Writer::typeText},
    {"wordbasic.insert", &Writer::typeText},
    {"selection.insertafter", &Writer::typeText},
    {"selection.typeparagraph", &Writer::typeParagraph},
    {"selection.text", &Writer::selectionText},
    {"selection.range.text", &Writer::selectionText},
    {"selection.font.name", &Writer::fontName},
    {"selection.font.size", &Writer::fontSize},
    {"selection.font.bold", &Writer::fontBold},
    {"selection.font.italic", &Writer::fontItalic},
    {"selection.font.underline", &Writer::fontUnderline},
    {"selection.font.colorindex", &Writer::fontColorIndex},
    {"selection.font.color", &Writer::fontColor},
    {"selection.paragraphformat.alignment", &Writer::alignment},
    {"selection.paragraphs.alignment", &Writer::alignment},
    {"selection.homekey", &Writer::homeOrEnd},
    {"selection.endkey", &Writer::homeOrEnd},
    {"selection.moveleft", &Writer::moveSelection},
    {"selection.moveright", &Writer::moveSelection},
    {"selection.moveup", &Writer::moveSelection},
    {"selection.movedown", &Writer::moveSelection},
    {"selection.converttotable", &Writer::convertToTable},
    {"selection.cells.autofit", &Writer::autoFit},
    {"selection.tables.autofitbehavior", &Writer::autoFit},
    {"selection.insertbreak", &Writer::insertBreak},
    {"selection.inlineshapes.addpicture", &Writer::insertPicture},
    {"activedocument.inlineshapes.addpicture", &Writer::insertPicture},
    {"activedocument.content.find.execute", &Writer::contentFind},
    {"activedocument.range.find.execute", &Writer::contentFind},
    {"selection.find.clearformatting", &Writer::findKept},
    {"selection.find.execute", &Writer::findExecute},
    {"selection.find.text", &Writer::findText},
    {"selection.find.wrap", &Writer::findWrap},
    {"selection.find.forward", &Writer::findFlag},
    {"selection.find.matchcase", &Writer::findFlag},
    {"selection.find.matchwholeword", &Writer::findFlag},
    {"selection.find.matchwildcards", &Writer::findFlag},
    {"selection.find.format", &Writer::findKept},
    {"selection.find.matchsoundslike", &Writer::findKept},
    {"selection.find.matchallwordforms", &Writer::findKept},
    {"selection.goto", &Writer::goToBookmark},
    {"selection.range", &Writer::selectionRange},
    {"activedocument.range", &Writer::documentRange},
    {"activedocument.content", &Writer::documentRange},
    {"#.text", &Writer::handleText},
    {"#.select", &Writer::handleSelect},
    {"activedocument.content.text", &Writer::contentText},
    {"activedocument.fields.add", &Writer::addField},
    {"activedocument.mailmerge.opendatasource", &Writer::openDataSource},
    {"activedocument.mailmerge.execute", &Writer::executeMerge},
    {"activedocument.mailmerge.datasource.name", &Writer::mergeSourceName},
    {"activedocument.mailmerge.**", &Writer::mergeSetting},
    {"activedocument.checkspelling", &Writer::checkSpelling},
    {"activedocument.checkgrammar", &Writer::checkSpelling},
    {"activedocument.spellingerrors.count", &Writer::spellingErrors},
    {"options.checkgrammarwithspelling", &Writer::grammarWithSpelling},
    {"options.defaultfilepath", &Writer::defaultFilePath},
    {"selection.copy", &Writer::copyOrCut},
    {"selection.cut", &Writer::copyOrCut},
    {"selection.paste", &Writer::paste},
    {"run", &Writer::runMacro},
    {"activedocument.tables.count", &Writer::tableCount},
};

// Handlers find their arguments by fixed member positions, such as member 1 for
// Selection.TypeText. Dropping the leading member gives both spellings the same positions, so a
// single row in the table serves them.
void Writer::normalize(std::vector<Member>& m) {
    // The active document's selection is the selection.
    if (m.size() > 1 && m[0].lower == "activedocument" && m[1].lower == "selection") m.erase(m.begin());
}

// Puts the path in its normal form, then tries the two tables in turn. The form must come first,
// as both the rows and the handlers' positions depend on it.
std::optional<std::string> Writer::app(Call& c) {
    normalize(c.m);
    if (const auto* r = findRoute(kFiles, c.m)) return (this->*r->handler)(c);
    // The handlers of kDocument use d() without a check of their own, and on an empty list that
    // would read past it. With no document open their paths answer nullopt.
    if (docs_.empty()) return std::nullopt;
    // The first matching row wins, so the order of kDocument matters: the rows for opening the
    // source, merging and the source's name stand before the mail merge wildcard, which would
    // otherwise take them.
    if (const auto* r = findRoute(kDocument, c.m)) return (this->*r->handler)(c);
    return std::nullopt;
}

}  // namespace

std::vector<RouteTable> writerRouteTables() {
    return {{"files", routePaths(Writer::kFiles)}, {"document", routePaths(Writer::kDocument)}};
}

// Tells which row a path goes to without running it, so it needs no office and no open document.
// Members come by value because both normal forms change them. An unknown table or a path with no
// row gives an empty text.
std::string writerRouteOf(const std::string& table, std::vector<Member> members) {
    Evaluator::normalize(members);
    Writer::normalize(members);
    const Route<Writer::Handler>* r = table == "files"      ? findRoute(Writer::kFiles, members)
                                      : table == "document" ? findRoute(Writer::kDocument, members)
                                                            : nullptr;
    return r ? std::string(r->path) : std::string();
}

std::unique_ptr<Evaluator> makeWriter(Reference<css::uno::XComponentContext> ctx, Reference<css::frame::XDesktop2> d) {
    return std::make_unique<Writer>(std::move(ctx), std::move(d));
}

}  // namespace clinora::suite::uno
