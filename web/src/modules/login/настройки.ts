// Settings of the sign-in screen: the demonstration server's address and the examples shown in
// the address field.
// Decision: the demonstration address is a build setting (VITE_ZARN_DEMO_SERVER); without one it
// is the build's default server (the demo build names the local demo server as that default).
export const АДРЕС_ДЕМОНСТРАЦИИ: string = import.meta.env.VITE_ZARN_DEMO_SERVER || __DEFAULT_SERVER_ADDRESS__;
export const ПРИМЕР_ДОМЕНА = 'zarn.company.ru';
export const ПРИМЕР_IP = '192.168.1.10:8000';
