#pragma once

// A main window loaded on a generated workspace whose table the export and import tests set
// themselves: every sound gets a plain untagged line, the same as its installed line.

#include "../app/EditWindowFixture.h"

#include <QLineEdit>
#include <QListWidget>

#include <string>

namespace bruitel::edittest {

class ExchangeWindow : public EditWindow {
protected:
    void SetUp() override {
        load();
        for (std::size_t i = 0; i < form->Model.LiText.size(); ++i) {
            const std::string line =
                "S" + std::to_string(i) + ":\ts" + std::to_string(i) + "\tVOL10\t";
            form->Model.LiText[i] = line;
            if (i < form->Model.LiOrig.size())
                form->Model.LiOrig[i] = line;
        }
        ASSERT_EQ(form->TxLett->text(), QStringLiteral("ca"));
    }
    void setLines(int id, const std::string& current, const std::string& installed) {
        form->Model.LiText[static_cast<std::size_t>(id)] = current;
        form->Model.LiOrig[static_cast<std::size_t>(id)] = installed;
    }
    // What a click on the check box of an entry does: the tick changes and the list says so.
    static void userTick(QListWidget* list, int row, bool ticked) {
        list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    static std::vector<bool> ticks(const QListWidget* list) {
        std::vector<bool> out;
        for (int i = 0; i < list->count(); ++i)
            out.push_back(list->item(i)->checkState() == Qt::Checked);
        return out;
    }
    static QStringList texts(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
};

} // namespace bruitel::edittest
