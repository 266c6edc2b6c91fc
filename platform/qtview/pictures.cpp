// The pictures the program carries itself, for the windows' marks and
// buttons when no picture file of that name is installed.
#include <QHash>
#include <QIcon>
#include <QString>

#include "platform/qtview/view_support.hpp"

namespace clinora::qtview::view {

QString embeddedPicture(const QString& fileName) {
    // By the names the windows give (lower case, without extension): several
    // names of one meaning share a drawing.
    static const QHash<QString, QString> drawings = {
        {"markyes", "mark-yes"},
        {"markno", "mark-no"},
        {"otromarkyes", "mark-other-yes"},
        {"otromarkno", "mark-other-no"},
        {"markyesseguro", "mark-insured-yes"},
        {"marknoseguro", "mark-insured-no"},
        {"markdif", "mark-deferred"},
        {"buscar", "search"},
        {"aceptar", "accept"},
        {"ok", "accept"},
        {"waok", "accept"},
        {"cancel", "cancel"},
        {"cancelar", "cancel"},
        {"wacancel", "cancel"},
        {"salir", "exit"},
        {"logout", "exit"},
        {"undo", "undo"},
        {"porreferencia", "by-reference"},
        {"porproducto", "by-product"},
        {"producto", "product"},
        {"servicio", "service"},
        {"serial", "serial"},
        {"ped", "order"},
        {"print", "print"},
        {"imprimir", "print"},
        {"fac", "invoice"},
        {"borrar", "delete"},
        {"delete", "delete"},
        {"nuevo", "new"},
        {"insert", "new"},
        {"incluir", "new"},
        {"modif", "edit"},
        {"edit", "edit"},
        {"copiar", "copy"},
        {"expandir", "expand"},
        {"contraer", "collapse"},
        {"explmoveup", "move-up"},
        {"explmovedown", "move-down"},
        {"doccxc", "receivable"},
        {"doccxc1", "receivable"},
        {"doccxp", "payable"},
        {"doccxp1", "payable"},
        {"requerido", "required"},
        {"prevpant", "preview"},
        {"bancointerno", "bank"},
        {"clinora", "clinora"},
    };
    QString name = fileName;
    if (name.startsWith('~')) name.remove(0, 1);
    if (const auto dot = name.lastIndexOf('.'); dot > 0) name.truncate(dot);
    const auto it = drawings.constFind(name.toLower());
    return it == drawings.constEnd() ? QString() : ":/pictures/" + it.value() + ".svg";
}

QIcon pictureIcon(const QString& file) {
    if (!file.startsWith(QLatin1String(":/"))) return QIcon(file);
    static QHash<QString, QIcon> drawn;  // the GUI thread's
    auto it = drawn.find(file);
    if (it == drawn.end()) it = drawn.insert(file, QIcon(file));
    return it.value();
}

}  // namespace clinora::qtview::view
