// Keeps the library buildable until its first sources arrive.
namespace clinora {
int platform_standins_linked = 1;
}
