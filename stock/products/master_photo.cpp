// The product master form's photo.
#include "stock/products/master_photo.hpp"

#include <optional>
#include <string>

#include "core/dictionary/files/inventml.hpp"
#include "core/products/prices.hpp"
#include "platform/rt/clipped.hpp"
#include "stock/products/photo.hpp"

namespace clinora::stock::master {

using core::INV;

// Puts the product's image and its buttons on a form, and turns a pressed button into a new
// INV.FOTO or an enlarged view. accept() compares the pressed control with the ids kept here, so
// the controls must be declared first. The handlers begin with screen_.update() and finish by
// displaying the form again, except when a photo is refused.
void Photo::declare(int parent, bool enlarge) {
    ui::Window& w = screen_.window();
    image_ = w.image("?Imagen", "", parent).id();
    if (enlarge) enlarge_ = w.button("?Ampliar", "Ampliar imagen", parent).id();
    find_ = w.button("?BuscarImagen", "Buscar imagen", parent).id();
    if (!enlarge) w.ref(find_).tip("Permite buscar y asignar una imagen al producto.");
    shoot_ = w.button("?TomarFoto", "Tomar foto", parent).id();
}

void Photo::show() { screen_.window().ref(image_).image(INV.FOTO.get()); }

int Photo::accept(int f, int code) {
    if (f == enlarge_) return enlarge();
    if (f == find_) return find();
    if (f == shoot_) return take(code);
    return 0;
}

int Photo::enlarge() {
    screen_.update();
    core::MuestraFoto();
    screen_.display();
    return ui::level::Notify;
}

int Photo::find() {
    screen_.update();
    INV.FOTO = choosePhoto("Seleccione Imagen del Producto", "All Files|*.*");
    show();
    screen_.display();
    return ui::level::Notify;
}

int Photo::take(int code) {
    screen_.update();
    // The code is passed to takePhoto() below, so a blank one stops here with the focus on `code`
    // and INV.FOTO untouched.
    if (rt::clipped(INV.CODPRO.get()).empty()) return screen_.refuse("Indique el código del producto.", code);
    // Without a file the record keeps its previous photo.
    if (std::optional<std::string> file = takePhoto('I', INV.CODPRO.get())) {
        INV.FOTO = *file;
        show();
    }
    screen_.display();
    return ui::level::Notify;
}

}  // namespace clinora::stock::master
