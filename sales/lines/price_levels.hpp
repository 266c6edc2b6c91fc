#pragma once
// "Cambio precio": the product's three prices with and without tax; the
// level whose selector has the focus is applied to the line in DET: at once
// (DET:PRECOSUNI and DET:PRECIO), so opening it sets level 1.
namespace clinora::sales::lines {

void Precios();

}  // namespace clinora::sales::lines
