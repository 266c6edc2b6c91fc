// Keeps the library buildable until its first procedures arrive.
namespace clinora { int fiscalbridge_linked = 1; }
