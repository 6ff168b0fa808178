// Keeps the core library non-empty until the platform code lands.
