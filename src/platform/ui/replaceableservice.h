#pragma once
// A process-wide service that tests replace with a scripted stand-in: the
// installed one when there is one, otherwise the real default.

namespace pr::ui {

template <class Service, class Default>
class ReplaceableService {
public:
    static Service& get()
    {
        Service* service = installed();
        return service ? *service : defaultService();
    }
    // nullptr puts the default back.
    static void set(Service* service) { installed() = service; }
    static Service* current() { return installed(); }

private:
    static Service*& installed()
    {
        static Service* service = nullptr;
        return service;
    }
    static Default& defaultService()
    {
        static Default service;
        return service;
    }
};

} // namespace pr::ui
