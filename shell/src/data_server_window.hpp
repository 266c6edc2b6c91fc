#pragma once
// The station's data server: where its keyed files live, with the server's
// password typed here and stored sealed, never in the clear.

namespace clinora::shell {

void ServidorDatos_Win();

}  // namespace clinora::shell
