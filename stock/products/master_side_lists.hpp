#pragma once
// The standard product form's tabs 3 to 5: the product's attribute values
// (which come with its department, "A&plicar"), its replacements and its
// equivalences, each a list of its own file under the product being keyed.
#include <optional>
#include <string>

#include "core/dictionary/dictionary.hpp"
#include "platform/ui/browse.hpp"
#include "stock/products/master_screen.hpp"

namespace clinora::stock::master {

class SideLists {
public:
    explicit SideLists(const Screen& screen) : screen_(screen) {}

    void declare(int sheet);
    // The lists' files, open while the form is.
    static void openFiles(bool open);
    // A product only viewed: no list button is offered.
    void hideButtons();
    // The department's attributes the product lacks, after the user's yes.
    int applyAttributes();

    int attributeList() const { return attributeList_; }
    int applyButton() const { return apply_; }

private:
    void declarePairs(int sheet, int n, const char* caption, const char* heading, const core::FileHandle& file,
                      const char* other, std::optional<ui::BrowseClass>& list, void (*form)());
    static std::string attributeLabel();
    static int keyOfProduct(const core::FileHandle& file);
    // Description 1 of another product, read under the second handle.
    static std::string productDescription(const std::string& code);

    const Screen& screen_;
    std::optional<ui::BrowseClass> attributes_, replacements_, equivalences_;
    int attributeList_ = 0, apply_ = 0;
};

}  // namespace clinora::stock::master
