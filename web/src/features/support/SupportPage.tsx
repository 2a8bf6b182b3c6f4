import { ArrowRight01Icon, HelpCircleIcon, Search01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Accordion, AccordionContent, AccordionItem, AccordionTrigger } from '@/components/ui/accordion'
import { Card, CardContent } from '@/components/ui/card'
import { Input } from '@/components/ui/input'
import { ContactSupportForm } from './ContactSupportForm'
import { HELP_CATEGORIES, matchingFaqItems } from './help-content'

export function SupportPage() {
  const { t } = useTranslation()
  const [search, setSearch] = useState('')
  const questions = matchingFaqItems(search, (key) => t(key))
  return (
    <div className="flex flex-1 flex-col overflow-auto">
      <div className="mx-auto w-full max-w-5xl space-y-10 px-6 py-10">
        <header className="flex flex-col items-center gap-3 text-center">
          <div className="flex size-14 items-center justify-center rounded-full bg-primary/10">
            <HugeiconsIcon icon={HelpCircleIcon} className="size-7 text-primary" />
          </div>
          <h1 className="text-3xl font-semibold">{t('support.title')}</h1>
          <p className="max-w-lg text-muted-foreground">{t('support.description')}</p>
          <div className="relative mt-2 w-full max-w-xl">
            <HugeiconsIcon
              icon={Search01Icon}
              className="pointer-events-none absolute start-3 top-1/2 size-4 -translate-y-1/2 text-muted-foreground"
            />
            <Input
              type="search"
              value={search}
              onChange={(event) => setSearch(event.target.value)}
              placeholder={t('support.searchPlaceholder')}
              aria-label={t('support.searchPlaceholder')}
              className="ps-9"
            />
          </div>
        </header>

        <section className="space-y-4">
          <h2 className="text-xl font-semibold">{t('support.helpCategories')}</h2>
          <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-3">
            {HELP_CATEGORIES.map((category) => (
              <Card
                key={category.id}
                data-category={category.id}
                className="group cursor-pointer transition-colors hover:border-primary/50"
              >
                <CardContent className="space-y-2">
                  <div className="flex items-center gap-3">
                    <div className="flex size-10 items-center justify-center rounded-lg bg-muted">
                      <HugeiconsIcon icon={category.icon} className="size-5" />
                    </div>
                    <h3 className="flex-1 font-medium">{t(category.titleKey)}</h3>
                    <HugeiconsIcon
                      icon={ArrowRight01Icon}
                      className="size-4 text-muted-foreground opacity-0 transition-opacity group-hover:opacity-100 rtl:rotate-180"
                    />
                  </div>
                  <p className="text-sm text-muted-foreground">{t(category.descriptionKey)}</p>
                  <p className="text-xs text-muted-foreground">
                    {t('support.articlesCount', { count: category.articles })}
                  </p>
                </CardContent>
              </Card>
            ))}
          </div>
        </section>

        <section className="space-y-4">
          <h2 className="text-xl font-semibold">{t('support.faqTitle')}</h2>
          {questions.length > 0 ? (
            <Accordion type="single" collapsible>
              {questions.map((item) => (
                <AccordionItem key={item.id} value={item.id}>
                  <AccordionTrigger>
                    <span className="flex items-center gap-3">
                      <HugeiconsIcon icon={HelpCircleIcon} className="size-[18px] shrink-0 text-primary" />
                      {t(item.questionKey)}
                    </span>
                  </AccordionTrigger>
                  <AccordionContent className="ps-9 text-muted-foreground">
                    {t(item.answerKey)}
                  </AccordionContent>
                </AccordionItem>
              ))}
            </Accordion>
          ) : (
            <div className="flex flex-col items-center gap-2 py-8 text-center text-muted-foreground">
              <HugeiconsIcon icon={Search01Icon} className="size-8" />
              <p>{t('support.noResults')}</p>
            </div>
          )}
        </section>

        <ContactSupportForm />
      </div>
    </div>
  )
}
