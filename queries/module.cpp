// Keeps the library buildable until its first procedures arrive.
namespace clinora { int lookmod_linked = 1; }
