#include "platform/qtview/warmup.hpp"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QWidget>

namespace clinora::qtview {

void warmUpGui() {
    if (!qApp) return;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            // Loading the font database and a font engine is most of what the
            // first text laid out costs; the sign-in's title is bold.
            QFont bold = QApplication::font();
            bold.setBold(true);
            QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Iniciar sesión"));
            QFontMetrics(bold).horizontalAdvance(QStringLiteral("Iniciar sesión"));
            // The application's style sheet taken once by each kind of control.
            QWidget parent;
            auto* edit = new QLineEdit(&parent);
            auto* button = new QPushButton(QStringLiteral("Aceptar"), &parent);
            auto* label = new QLabel(QStringLiteral("Usuario"), &parent);
            for (QWidget* w :
                 {static_cast<QWidget*>(edit), static_cast<QWidget*>(button), static_cast<QWidget*>(label)})
                w->ensurePolished(), w->sizeHint();
        },
        Qt::QueuedConnection);
}

}  // namespace clinora::qtview
