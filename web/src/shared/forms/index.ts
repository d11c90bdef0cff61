// The form and action layer: every write a person starts goes through here (see one-action.ts).
export {
  EARLIER_TEXT,
  forgetActions,
  NOT_SENT,
  PENDING_TEXT,
  READING_TEXT,
  RECORD_TEXT,
  recordInFlight,
  untilReread,
  useOneAction,
  useOneActionPerItem,
  type ActionState,
  type Build,
  type MutationLike,
  type OneAction,
  type OneActionOptions,
  type PerItemAction,
  type RunHandlers,
} from './one-action';
export { useSerialSave, type SerialSave, type SerialBuild } from './serial-save';
export { fieldError, serverFields, unplacedFields } from './field-errors';
export { RefusalLine } from './RefusalLine';
export { EarlierPress, ServerRefusal } from './ServerRefusal';
export { PanelForm, RightWarning, type NoRight, type PanelFormProps } from './PanelForm';
export { ConfirmAction, type ConfirmActionProps } from './ConfirmAction';
