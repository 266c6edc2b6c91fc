#pragma once
// The runtime's queues: in-memory tables of one record type, addressed by
// position (1 is the first record, as in the business code), kept in the
// order of adding or in the order of a key, and sorted by one or more fields.
//
// A sort order names fields; a leading "-" sorts that field descending and a
// leading "+" (or nothing) ascending. Sorting is stable: records whose keys
// are equal keep the order they had. Text fields compare with trailing
// blanks ignored, as the runtime's text comparison does.
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace clinora::rt {

namespace queue_detail {
inline int compareText(std::string_view a, std::string_view b) {
    while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
    while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
    int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}
template <class T>
int compare(const T& a, const T& b) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return compareText(a, b);
    else
        return a < b ? -1 : b < a ? 1 : 0;
}
inline std::string upperAscii(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}
}  // namespace queue_detail

// One field of a sort order: how two records compare on it.
template <class R>
struct QueueKey {
    std::function<int(const R&, const R&)> compare;
    bool descending = false;
};

// An order of one or more fields, tried left to right.
template <class R>
class QueueOrder {
public:
    QueueOrder() = default;

    template <class T>
    QueueOrder& asc(T R::*member) {
        return add(member, false);
    }
    template <class T>
    QueueOrder& desc(T R::*member) {
        return add(member, true);
    }
    QueueOrder& key(QueueKey<R> k) {
        keys_.push_back(std::move(k));
        return *this;
    }

    int compare(const R& a, const R& b) const {
        for (const auto& k : keys_) {
            int c = k.compare(a, b);
            if (c) return k.descending ? -c : c;
        }
        return 0;
    }
    bool empty() const { return keys_.empty(); }

private:
    template <class T>
    QueueOrder& add(T R::*member, bool descending) {
        keys_.push_back(
            {[member](const R& a, const R& b) { return queue_detail::compare(a.*member, b.*member); }, descending});
        return *this;
    }
    std::vector<QueueKey<R>> keys_;
};

// Field names of a record type, for orders given as text ("-FECHA,NOMBRE").
// Names compare without regard to case.
template <class R>
class QueueFields {
public:
    template <class T>
    QueueFields& field(std::string name, T R::*member) {
        names_[queue_detail::upperAscii(name)] = [member](const R& a, const R& b) {
            return queue_detail::compare(a.*member, b.*member);
        };
        return *this;
    }

    // Throws std::invalid_argument naming an unknown field.
    QueueOrder<R> order(std::string_view text) const {
        QueueOrder<R> o;
        size_t pos = 0;
        while (pos <= text.size()) {
            size_t comma = text.find(',', pos);
            std::string_view part = text.substr(pos, comma == std::string_view::npos ? comma : comma - pos);
            while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
            while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
            bool desc = false;
            if (!part.empty() && (part.front() == '-' || part.front() == '+')) {
                desc = part.front() == '-';
                part.remove_prefix(1);
                while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
            }
            if (!part.empty()) {
                auto it = names_.find(queue_detail::upperAscii(part));
                if (it == names_.end())
                    throw std::invalid_argument("Campo desconocido en el orden: " + std::string(part));
                o.key({it->second, desc});
            }
            if (comma == std::string_view::npos) break;
            pos = comma + 1;
        }
        return o;
    }

private:
    std::map<std::string, std::function<int(const R&, const R&)>> names_;
};

template <class R>
class Queue {
public:
    using Record = R;

    size_t records() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }

    // ADD at the end.
    void add(R r) { rows_.push_back(std::move(r)); }
    // ADD at a position (1 .. records()+1); a position past the end adds at the end.
    void add(R r, size_t pos) {
        if (pos == 0) pos = 1;
        if (pos > rows_.size()) {
            rows_.push_back(std::move(r));
            return;
        }
        rows_.insert(rows_.begin() + static_cast<long>(pos - 1), std::move(r));
    }
    // ADD in key order: after the last record whose key is not greater, so
    // that records with equal keys stay in the order they were added.
    // Returns the new record's position.
    size_t add(R r, const QueueOrder<R>& order) {
        auto it = std::upper_bound(rows_.begin(), rows_.end(), r,
                                   [&](const R& a, const R& b) { return order.compare(a, b) < 0; });
        it = rows_.insert(it, std::move(r));
        return static_cast<size_t>(it - rows_.begin()) + 1;
    }

    // GET by position: nullptr when there is no such record.
    const R* get(size_t pos) const { return valid(pos) ? &rows_[pos - 1] : nullptr; }
    R* get(size_t pos) { return valid(pos) ? &rows_[pos - 1] : nullptr; }
    // GET by key: the position of the first record equal to key under order,
    // 0 when there is none. The queue must be in that order.
    size_t find(const R& key, const QueueOrder<R>& order) const {
        auto it = std::lower_bound(rows_.begin(), rows_.end(), key,
                                   [&](const R& a, const R& b) { return order.compare(a, b) < 0; });
        if (it == rows_.end() || order.compare(*it, key) != 0) return 0;
        return static_cast<size_t>(it - rows_.begin()) + 1;
    }

    // PUT: false when there is no such record.
    bool put(size_t pos, R r) {
        if (!valid(pos)) return false;
        rows_[pos - 1] = std::move(r);
        return true;
    }
    // DELETE: false when there is no such record.
    bool remove(size_t pos) {
        if (!valid(pos)) return false;
        rows_.erase(rows_.begin() + static_cast<long>(pos - 1));
        return true;
    }
    // FREE: every record goes.
    void free() { rows_.clear(); }

    void sort(const QueueOrder<R>& order) {
        std::stable_sort(rows_.begin(), rows_.end(), [&](const R& a, const R& b) { return order.compare(a, b) < 0; });
    }

    auto begin() { return rows_.begin(); }
    auto end() { return rows_.end(); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

private:
    bool valid(size_t pos) const { return pos >= 1 && pos <= rows_.size(); }
    std::vector<R> rows_;
};

}  // namespace clinora::rt
