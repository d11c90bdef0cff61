// The card's tab «Долги»: its body lives with its blocks and forms in ../debts.
export { DebtsTab } from '../debts/DebtsTab';
