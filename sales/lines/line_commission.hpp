#pragma once
// The commission of a sales line: a service's provider (INV:USASERVIDOR) or,
// where the station asks one per line (DCT:VENPORDET), its salesperson, each
// asked through its prompt and paid as its record and the product say.

namespace clinora::sales::lines::form {

// The line's provider or salesperson with the commission into DET:; a kept
// line proposes the one it had (`keptLine`), a new one none.
void takeProviderOrSalesperson(bool keptLine);

}  // namespace clinora::sales::lines::form
