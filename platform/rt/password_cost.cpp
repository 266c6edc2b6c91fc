/*
 * Keeps one process-wide cost; relaxed order is enough because no other data is published along
 * with it.
 */
#include "platform/rt/password_cost.hpp"

#include <atomic>

namespace clinora::rt {
namespace {
std::atomic<PasswordCost> g_cost{PasswordCost::Interactive};
}  // namespace

void setPasswordCost(PasswordCost cost) { g_cost.store(cost, std::memory_order_relaxed); }
PasswordCost passwordCost() { return g_cost.load(std::memory_order_relaxed); }

}  // namespace clinora::rt
