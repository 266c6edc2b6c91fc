// Keeps the library buildable until its first procedures arrive.
namespace clinora { int paymod_linked = 1; }
