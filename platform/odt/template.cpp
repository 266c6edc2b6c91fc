#include "platform/odt/template.hpp"

#include <QString>
#include <QXmlStreamReader>

#include <cstring>

#include "platform/odt/odt.hpp"
#include "platform/odt/zip_library.hpp"

namespace clinora::odt {

namespace {

// Where a part's text lives: the body in content.xml, the page header and
// footer in the master pages of styles.xml.
struct Region {
    const char* entry;
    const char* open;
    const char* close;
};

Region regionOf(Part p) {
    switch (p) {
    case Part::Header: return {"styles.xml", "<style:header", "</style:header>"};
    case Part::Footer: return {"styles.xml", "<style:footer", "</style:footer>"};
    default: return {"content.xml", "<office:text", "</office:text>"};
    }
}

// Rewrites each of the part's regions (its opening tag to its closing one)
// through `change`.
template <class Change>
void eachRegion(std::string& xml, const Region& r, Change change) {
    std::size_t at = 0;
    while ((at = xml.find(r.open, at)) != std::string::npos) {
        // "<style:header" also begins "<style:header-style" and the like.
        const std::size_t tagEnd = xml.find('>', at);
        const char next = at + std::strlen(r.open) < xml.size() ? xml[at + std::strlen(r.open)] : '\0';
        if ((next != '>' && next != ' ') || tagEnd == std::string::npos || xml[tagEnd - 1] == '/') {
            ++at;
            continue;
        }
        const std::size_t end = xml.find(r.close, at);
        if (end == std::string::npos) return;
        std::string region = change(xml.substr(at, end - at));
        xml.replace(at, end - at, region);
        at += region.size() + std::string_view(r.close).size();
    }
}

// `from` replaced with `to` in the character data only, never in markup.
std::string replaceInText(const std::string& xml, const std::string& from, const std::string& to, int& count) {
    std::string out;
    out.reserve(xml.size());
    std::size_t i = 0;
    while (i < xml.size()) {
        if (xml[i] == '<') {
            std::size_t j = xml.find('>', i);
            j = j == std::string::npos ? xml.size() : j + 1;
            out.append(xml, i, j - i);
            i = j;
            continue;
        }
        std::size_t j = xml.find('<', i);
        if (j == std::string::npos) j = xml.size();
        std::size_t k = i;
        for (std::size_t hit; (hit = xml.find(from, k)) != std::string::npos && hit + from.size() <= j;) {
            out.append(xml, k, hit - k).append(to);
            k = hit + from.size();
            ++count;
        }
        out.append(xml, k, j - k);
        i = j;
    }
    return out;
}

// Where a bookmark's text goes in the part: after a point bookmark (from ==
// to), or between a range's start and end; from is -1 when the part's
// regions have none of that name. Read with an XML reader, so any quoting or
// spacing of the attributes is found.
struct Span {
    qsizetype from = -1, to = -1;
};

Span bookmarkSpan(const QString& doc, const Region& region, const QString& name) {
    const QString open = QString::fromLatin1(region.open + 1);
    QXmlStreamReader r(doc);
    r.setNamespaceProcessing(false);  // a region's tag is matched by its qualified name
    int inside = 0;
    Span span;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.qualifiedName() == open) ++inside;
        if (r.isEndElement() && r.qualifiedName() == open) --inside;
        if (inside == 0 || !(r.isStartElement() || r.isEndElement())) continue;
        const QStringView tag = r.qualifiedName();
        const bool named = r.isStartElement() && r.attributes().value(QLatin1StringView("text:name")) == name;
        if (span.from < 0 && named && (tag == u"text:bookmark" || tag == u"text:bookmark-start")) {
            const bool point = tag == u"text:bookmark";
            r.skipCurrentElement();  // to the end of its (empty) element
            span.from = r.characterOffset();
            if (point) return {span.from, span.from};
        } else if (span.from >= 0 && named && tag == u"text:bookmark-end") {
            // The reader stands past the tag, which holds no "<" of its own.
            span.to = doc.lastIndexOf(u'<', r.characterOffset() - 1);
            return span;
        }
    }
    return {};
}

}  // namespace

bool readZip(const std::string& path, std::vector<std::pair<std::string, std::string>>& entries, std::string& error) {
    entries.clear();
    const ZipCalls& z = zipCalls();
    if (!z.failed.empty()) {
        error = "No se pudo abrir el archivo " + path + ": " + z.failed;
        return false;
    }
    int code = 0;
    zip_t* za = z.zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!za) {
        zip_error_t e;
        z.zip_error_init_with_code(&e, code);
        error = "No se pudo abrir el archivo " + path + ": " + z.zip_error_strerror(&e);
        z.zip_error_fini(&e);
        return false;
    }
    const zip_int64_t n = z.zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_file_t* f =
            z.zip_stat_index(za, zip_uint64_t(i), 0, &st) == 0 ? z.zip_fopen_index(za, zip_uint64_t(i), 0) : nullptr;
        std::string data(f ? st.size : 0, '\0');
        const bool read = f && z.zip_fread(f, data.data(), st.size) == zip_int64_t(st.size);
        if (f) z.zip_fclose(f);
        if (!read) {
            error = "No se pudo leer el archivo " + path + ": " + z.zip_strerror(za);
            z.zip_discard(za);
            entries.clear();
            return false;
        }
        entries.emplace_back(st.name, std::move(data));
    }
    z.zip_discard(za);
    return true;
}

bool TemplateDocument::open(const std::string& path, std::string& error) {
    if (!readZip(path, entries_, error)) return false;
    if (!part("content.xml")) {
        entries_.clear();
        error = "El archivo " + path + " no es un documento de texto OpenDocument (.odt)";
        return false;
    }
    return true;
}

void TemplateDocument::openBlank() {
    const TextDocument blank;
    entries_ = {{"mimetype", "application/vnd.oasis.opendocument.text"},
                {"content.xml", blank.contentXml()},
                {"styles.xml", blank.stylesXml()},
                {"meta.xml", blank.metaXml()},
                {"META-INF/manifest.xml", blank.manifestXml()}};
}

std::string* TemplateDocument::part(const char* entry) {
    for (auto& [name, data] : entries_)
        if (name == entry) return &data;
    return nullptr;
}

int TemplateDocument::replaceText(std::string_view what, std::string_view with, Part p) {
    const Region r = regionOf(p);
    std::string* xml = part(r.entry);
    if (!xml || what.empty()) return 0;
    const std::string from = xmlEscape(std::string(what)), to = xmlEscape(std::string(with));
    int count = 0;
    eachRegion(*xml, r, [&](const std::string& region) { return replaceInText(region, from, to, count); });
    return count;
}

bool TemplateDocument::fillBookmark(std::string_view name, std::string_view with, Part p) {
    const Region r = regionOf(p);
    std::string* xml = part(r.entry);
    if (!xml) return false;
    // Offsets are the reader's, in characters of the text it reads.
    QString doc = QString::fromUtf8(xml->data(), qsizetype(xml->size()));
    const Span at = bookmarkSpan(doc, r, QString::fromUtf8(name.data(), qsizetype(name.size())));
    if (at.from < 0) return false;
    doc.replace(at.from, at.to - at.from, QString::fromStdString(xmlEscape(std::string(with))));
    *xml = doc.toStdString();
    return true;
}

void TemplateDocument::appendParagraph(std::string_view text) {
    std::string* xml = part("content.xml");
    if (!xml) return;
    const std::size_t end = xml->rfind("</office:text>");
    if (end == std::string::npos) return;
    xml->insert(end, "<text:p>" + xmlEscape(std::string(text)) + "</text:p>");
}

bool TemplateDocument::save(const std::string& path, std::string& error) const {
    if (entries_.empty()) {
        error = "No hay un documento abierto";
        return false;
    }
    // The package's "mimetype" goes first, uncompressed, as the format asks.
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : entries_)
        if (e.first == "mimetype") out.push_back(e);
    for (const auto& e : entries_)
        if (e.first != "mimetype") out.push_back(e);
    return writeZip(path, out, error);
}

}  // namespace clinora::odt
