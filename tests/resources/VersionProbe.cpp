// Does nothing; it exists to carry the version block linked into it.
int main() { return 0; }
