#pragma once
// The product master form's classification: department, group and line, each
// typed or picked from its list, with the department's name beside its code.
// A typed level that is not on file opens its list.
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "core/dictionary/dictionary.hpp"
#include "stock/products/master_screen.hpp"

namespace clinora::stock::master {

class Classification {
public:
    // `shown` shows again what follows the record once a level changed. The
    // pickers of a product's form also add and change, and a service's
    // department is added as a product's is.
    Classification(const Screen& screen, Kind k, std::function<void()> shown);

    // The three levels in `general` (the gym's forms keep one department and show none).
    void declare(int general);

    // The user's fixed department, group and line (a new record).
    void preset();
    void readDepartmentName();

    // The level (0 to 2) whose entry or lookup button is `control`, or -1.
    int levelOf(int control) const;
    int levelOfButton(int control) const;
    int control(int level) const { return levels_[level].control; }

    // A typed level: on file (or empty) it stands, else its list is opened.
    bool checkTyped(int level);
    // The level's list; a choice is taken into the record.
    int lookUp(int level, bool fromButton);

private:
    struct Level {
        int control = 0, button = 0;
        const char* field;
        void (*picker)();
        const core::FileHandle* file;
        int key;
        const char* pickedField;
    };
    static bool exists(const Level& l, const std::string& value);

    const Screen& screen_;
    std::function<void()> shown_;
    std::array<Level, 3> levels_{};
    std::string departmentName_;
};

}  // namespace clinora::stock::master
