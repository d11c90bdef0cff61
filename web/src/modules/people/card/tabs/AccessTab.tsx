// The card's tab «Доступ»: its body lives with its wizard and phone block in ../access.
export { AccessTab } from '../access/AccessTab';
