// The fields that say where people are put: the site, the post inside it and the legal entity,
// shared by the placing, the transfer and the post-staffing wizard.
// Decisions:
// - The site comes first and the post is chosen inside it: a post name such as "КПП-1" repeats
//   across many sites, so a flat list of posts would be a list of namesakes.
// - Only active sites and active posts are offered: the server refuses a closed site and a removed
//   post, and a choice that leads into a certain refusal is not offered.
// - The post's empty note appears only once a site is chosen; before that the placeholder says to
//   choose the site first.
// - A post that requires a guard grade says so in its label where the form asks for it, since the
//   grade decides who may stand there.
// - A name that came as no text is still offered, labelled with the marker's words, and a grade of
//   another form is left out of the label: "null · 5 разряд" or "КПП · undefined разряд" never.
import type { ReactNode } from 'react';
import { nameInText } from '@/shared/org/names';
import { useLegalEntitiesQuery, usePostsQuery, useSitesQuery } from '@/shared/org/queries';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { UNREADABLE } from '@/shared/ui/unreadable';

const подпись = (name: unknown) => nameInText(name) ?? UNREADABLE;

const АКТИВНЫЕ = { active: true } as const;

/** The body's fields of a placing's place and days, each shown with the server's text under it. */
export const ПОЛЯ_МЕСТА = ['post_id', 'legal_entity_id', 'date_from', 'date_to'] as const;

export function SiteField({
  id,
  label,
  value,
  onChange,
  error,
  emptyNote,
}: {
  id: string;
  label: string;
  value: string;
  onChange: (siteId: string) => void;
  error?: string | null;
  emptyNote: ReactNode;
}) {
  const sites = useSitesQuery(АКТИВНЫЕ);
  return (
    <SelectField
      id={id}
      label={label}
      required
      value={value}
      onChange={onChange}
      options={(sites.data?.items ?? [])
        .filter((s) => s?.is_active === true)
        .map((s) => ({ value: s.id, label: подпись(s.name) }))}
      placeholder="Выберите объект"
      pending={sites.isPending}
      failed={sites.isError && !sites.data}
      failedError={sites.error as { status?: number } | null}
      emptyNote={emptyNote}
      error={error}
    />
  );
}

export function PostField({
  id,
  siteId,
  value,
  onChange,
  error,
  emptyNote,
  разряд = true,
}: {
  id: string;
  siteId: string;
  value: string;
  onChange: (postId: string) => void;
  error?: string | null;
  emptyNote: ReactNode;
  /** Whether the label names the required guard grade. */
  разряд?: boolean;
}) {
  const выбран = siteId !== NO_VALUE && siteId !== '';
  const posts = usePostsQuery(выбран ? siteId : undefined);
  const options = выбран
    ? (posts.data?.items ?? [])
        .filter((p) => p?.is_active === true && p.site_id === siteId)
        .map((p) => ({
          value: p.id,
          label:
            разряд && Number.isSafeInteger(p.required_guard_category)
              ? `${подпись(p.name)} · ${p.required_guard_category} разряд`
              : подпись(p.name),
        }))
    : [];
  return (
    <SelectField
      id={id}
      label="Пост"
      required
      value={value}
      onChange={onChange}
      options={options}
      placeholder={выбран ? 'Выберите пост' : 'Сначала выберите объект'}
      pending={выбран && (posts.isPending || (posts.isPlaceholderData && posts.isFetching))}
      failed={выбран && posts.isError && !posts.data}
      failedError={posts.error as { status?: number } | null}
      emptyNote={выбран ? emptyNote : undefined}
      error={error}
    />
  );
}

export function LegalEntityField({
  id,
  value,
  onChange,
  error,
  required = true,
  emptyNote,
  hint,
}: {
  id: string;
  value: string;
  onChange: (id: string) => void;
  error?: string | null;
  /** Not required: the empty choice "Оставить прежнее" is offered. */
  required?: boolean;
  emptyNote: ReactNode;
  hint: ReactNode;
}) {
  const entities = useLegalEntitiesQuery();
  return (
    <SelectField
      id={id}
      label="Юрлицо"
      required={required}
      value={value}
      onChange={onChange}
      options={(entities.data?.items ?? [])
        .filter(Boolean)
        .map((l) => ({ value: l.id, label: nameInText(l.short_name) ?? подпись(l.name) }))}
      {...(required ? {} : { noneLabel: 'Оставить прежнее' })}
      placeholder={required ? 'Выберите юрлицо' : 'Оставить прежнее'}
      pending={entities.isPending}
      failed={entities.isError && !entities.data}
      failedError={entities.error as { status?: number } | null}
      emptyNote={emptyNote}
      error={error}
      hint={hint}
    />
  );
}

/** The value of a select, or null for the no-choice item. */
export const выбрано = (value: string): string | null => (value === NO_VALUE || value === '' ? null : value);
