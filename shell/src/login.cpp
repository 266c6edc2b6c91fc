#include "shell/src/login.hpp"

namespace clinora::shell {

std::uint8_t Login() { return 0; }
void CambiaClave() {}
void Pregunta_win() {}
bool CheckUserPassword(std::string_view, data::TextRef&) { return false; }
bool CheckSecretAnswer(std::string_view, data::TextRef&) { return false; }
std::string UserPasswordHash(std::string_view) { return {}; }
std::string SecretAnswerHash(std::string_view) { return {}; }

}  // namespace clinora::shell
