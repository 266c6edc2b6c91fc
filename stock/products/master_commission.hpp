#pragma once
// The commission of the service provider ("¿Usa servidor?"): a percentage or
// an amount, never both, shown while the item uses a provider.
#include "stock/products/master_screen.hpp"

namespace clinora::stock::master {

class ProviderCommission {
public:
    explicit ProviderCommission(const Screen& screen) : screen_(screen) {}

    void declare(int parent, const char* providerCaption, const char* percentCaption);
    int provider() const { return provider_; }
    void show();
    // The provider unticked: no commission is left.
    static void providerTaken();
    // One of the two typed: the other is cleared.
    void follow(int f) const;
    // Both set: both cleared and the focus on the percentage (or "&Aceptar").
    bool check();

private:
    const Screen& screen_;
    int provider_ = 0, group_ = 0, percent_ = 0, amount_ = 0;
};

}  // namespace clinora::stock::master
