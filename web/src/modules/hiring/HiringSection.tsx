// The screen of the section «Найм» until its own screens land: it says which section stands
// here and nothing more, so the frame's routes, rail and panel stack can be used and tested.
export function HiringSection(_props: { view?: string }) {
  return (
    <div
      className="flex h-full min-h-0 flex-1 items-center justify-center bg-bg-weak-50 p-6"
      data-раздел="hiring"
    >
      <p className="text-paragraph-sm text-text-sub-600">Раздел «Найм»</p>
    </div>
  );
}
