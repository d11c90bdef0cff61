// @vitest-environment node
// The fake hiring service's assistant rules over real HTTP, which the conversation screens and
// their end-to-end roads lean on: a person's message pauses the assistant and only a return lifts
// it, a proposal is decided once, a settings field sent as null stays as stored (so an untouched
// threshold is never rounded), a range turned upside down is refused, an author never approves
// their own draft, and a phrase ever sent is never deleted.
import { describe, expect, it } from 'vitest';
import { serverForTests } from '../core/test-client';
import { hiringStore } from './hiring-kit/store';

const P = '/api/v1/hiring';
const fake = serverForTests();

const dialog = (id: string) => hiringStore(fake.server.state()).dialogs.find((d) => d.row.id === id)!;

describe('a conversation', () => {
  it('pauses on a person’s message, answers the return once, and decides a proposal once', async () => {
    const recruiter = await fake.as('recruiter');
    const approved = await recruiter.post(`${P}/dialogs/messages/dlg-001-m4/approve`, {});
    expect(approved.body).toMatchObject({ dialog_id: 'dlg-001', исход: 'ответил' });
    expect((await recruiter.post(`${P}/dialogs/messages/dlg-001-m4/discard`, {})).status).toBe(409);
    expect(dialog('dlg-001').row.ждут_подтверждения).toBe(0);

    expect((await recruiter.post(`${P}/dialogs/dlg-001/resume`, {})).status).toBe(409);
    expect((await recruiter.post(`${P}/dialogs/dlg-001/messages`, { текст: '  ' })).status).toBe(422);
    await recruiter.post(`${P}/dialogs/dlg-001/messages`, { текст: 'Перезвоню' });
    expect(dialog('dlg-001').row.на_паузе).toBe(true);
    expect((await recruiter.post(`${P}/dialogs/dlg-001/resume`, {})).status).toBe(200);
    expect(dialog('dlg-001').row.на_паузе).toBe(false);
  });

  it('is written to only with the right to conduct conversations', async () => {
    const hr = await fake.as('hr');
    expect((await hr.post(`${P}/dialogs/dlg-001/messages`, { текст: 'Здравствуйте' })).status).toBe(403);
  });
});

describe('the assistant settings', () => {
  it('keeps every field sent as null, and refuses a lower bound above the stored upper one', async () => {
    const admin = await fake.as('admin');
    const before = hiringStore(fake.server.state()).settings.find((s) => s.account_id === 'acc-001')!;
    const nulls = {
      mode: 'auto',
      speech_mode: null,
      pay_min_kopecks: null,
      pay_max_kopecks: null,
      confidence_threshold: null,
      silence_after_human: null,
    };
    const saved = await admin.put(`${P}/assistant/settings/acc-001`, nulls);
    expect(saved.body).toMatchObject({
      mode: 'auto',
      speech_mode: before.speech_mode,
      pay_min_kopecks: before.pay_min_kopecks,
      pay_max_kopecks: before.pay_max_kopecks,
      confidence_threshold: 0.725,
    });
    const upsideDown = await admin.put(`${P}/assistant/settings/acc-001`, {
      ...nulls,
      pay_min_kopecks: before.pay_max_kopecks! + 100,
    });
    expect(upsideDown.status).toBe(422);
    const recruiter = await fake.as('recruiter');
    expect((await recruiter.put(`${P}/assistant/settings/acc-001`, nulls)).status).toBe(403);
  });
});

describe('the phrase library', () => {
  it('refuses an author their own draft, lets another approve it, and never deletes a sent phrase', async () => {
    const recruiter = await fake.as('recruiter');
    const draft = await recruiter.post(`${P}/library`, { step_code: 'region', text: 'Куда готовы поехать?' });
    expect(draft.body).toMatchObject({ status: 'draft', author_user_id: 'u-recruiter' });
    const admin = await fake.as('admin');
    const own = await admin.post(`${P}/library`, { step_code: 'region', text: 'И ещё вопрос' });
    expect((await admin.post(`${P}/library/${own.body.id}/approve`, {})).status).toBe(403);
    expect((await admin.post(`${P}/library/${draft.body.id}/approve`, {})).body).toMatchObject({
      status: 'approved',
      approved_by_user_id: 'u-admin',
    });
    const edited = await recruiter.patch(`${P}/library/${draft.body.id}`, { text: 'Куда готовы ехать?' });
    expect(edited.body).toMatchObject({ status: 'approved', text: 'Куда готовы ехать?' });
    expect((await recruiter.delete(`${P}/library/lib-002`)).status).toBe(409);
    expect((await recruiter.delete(`${P}/library/${own.body.id}`)).status).toBe(204);
  });
});
